/*
 * Turns the words of a meter-render command into a TRenderOptions, or throws an EUsageError that
 * names the fault. ParseRenderOptions goes through the words once from left to right, keeping
 * values as text with a flag for each option seen; only after the last word does it convert the
 * texts and check which options go together. The small parsers each accept one notation and refuse
 * whatever is left over behind it. The checks of combinations rely on a given argument not being
 * empty, so an empty file name means that the option is absent. LevelsOf later turns the checked
 * grey and palette options into the form used for drawing.
 */
#include "tools/meter-render/command_line.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>

#include <unistd.h>

#include "demo/printable_text.h"
#include "torvane/host/controls/published.h"
#include "torvane/host/controls/stored_value.h"
#include "torvane/host/graphics/bitmap_zoom.h"
#include "torvane/host/graphics/device_scale.h"

namespace torvane {

namespace {

// One option word split into its name and, for "--name=value", its inline value.
struct TOptionWord {
    std::string Name;
    // Empty when the word has no "="; "--png=" has a value, namely the empty text, which SetOnce
    // refuses later.
    std::optional<std::string> Value;
};

// Cuts at the first "=" only, so "--set=Value=30" becomes the name --set and the value "Value=30".
// Words that do not begin with "--" stay whole, whatever they contain.
TOptionWord SplitOption(const std::string& arg)
{
    const std::size_t eq = arg.find('=');
    if (arg.rfind("--", 0) != 0 || eq == std::string::npos)
        return {arg, std::nullopt};
    return {arg.substr(0, eq), arg.substr(eq + 1)};
}

// The options that need a value, inline or as the next word. A name added here also needs its own
// branch in ParseRenderOptions: the last branch there takes whatever is left for --size.
bool TakesArgument(const std::string& name)
{
    return name == "--form" || name == "--set" || name == "--size" || name == "--png" || name == "--trace" ||
           name == "--zoom" || name == "--scale" || name == "--series" || name == "--fps" || name == "--frames" ||
           name == "--raw" || name == "--y4m" || name == "--transparent" || name == "--max-frames" ||
           name == "--max-bytes" || name == "--theme" || name == "--background" || name == "--grey" ||
           name == "--dither" || name == "--palette" || name == "--rgb565" || name == "--boxes";
}

// Options without a value, apart from --antialias, which the parser handles by itself. A name
// added here needs a branch there too, since what is not recognised among the flags ends up as
// --series-set.
bool IsFlag(const std::string& name)
{
    return name == "--series-set" || name == "--hold" || name == "--premultiplied" || name == "--rgb565-swap";
}

// Digits only, into a positive number of at most `limit`.
bool ParseCount(std::string_view text, std::int64_t limit, std::int64_t& value)
{
    // The first character is tested because from_chars would take a minus sign; it refuses a plus
    // sign and leading blanks by itself. The test for empty text must come first, as front() needs
    // a character.
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return false;
    // A number too large for 64 bits comes back as an error, and text behind the digits, as in
    // "12Q", leaves end before the end of the text. The value may already be overwritten when the
    // result is false, for example by 0, so callers must not go on with it.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= 1 && value <= limit;
}

// Euclid's method: 2997 and 100 go through (100, 97), (97, 3), (3, 1) and (1, 0), which gives 1.
std::int64_t GreatestCommonDivisor(std::int64_t a, std::int64_t b)
{
    return b == 0 ? a : GreatestCommonDivisor(b, a % b);
}

// A colour a pixel can have, in the stored syntax: clBtnFace, clRed, $00FF8000, 255.
// clNone and clDefault stand for no colour at all: no pixel is of them.
TColor ParseColor(const std::string& option, const std::string& text)
{
    // Builds the exception without throwing it, so that the throw stays visible where it happens.
    const auto refuse = [&] {
        return EUsageError(option + " '" + PrintableText(text, 40) +
                           "' is not a colour (e.g. clBtnFace, clWhite, $00FF8000)");
    };
    // Held in 64 bits and limited to the range of a signed 32-bit number; a colour whose high byte
    // is 0xFF is negative there.
    std::int64_t color = 0;
    try {
        color = ValueToIdentInt(ParseStoredValue(text), ColorIdents(), INT32_MIN, INT32_MAX);
    } catch (const Exception&) {
        // Whatever the parser of stored values objects to becomes the one-line usage error that
        // names the option.
        throw refuse();
    }
    // The cast to unsigned comes before the shift, so that a negative colour gives 0xFF and not
    // -1. A high byte of 0x00 is a plain colour such as $00FF8000, and 0xFF is the mark of the
    // system colours such as clBtnFace; other high bytes are refused.
    const auto high = static_cast<std::uint32_t>(color) >> 24;
    if (high != 0x00 && high != 0xFF)
        throw EUsageError(option + " '" + PrintableText(text, 40) + "' is no colour a pixel can have");
    return static_cast<TColor>(color);
}

// --background: none, or a colour.
void ParseBackground(const std::string& text, TRenderOptions& options)
{
    // Only the exact word "none" asks for transparency, and it leaves the background colour as it
    // was. Other text has to be a colour.
    if (text == "none") {
        options.Transparency = true;
        return;
    }
    options.Background = ParseColor("--background", text);
    // Records that a colour was given, which the colour itself cannot tell when it equals the
    // default.
    options.BackgroundColour = true;
}

// Compares the whole text, so "16" and "08" are refused; the accepted texts have one digit, and
// '4' - '0' is 4.
int ParseGreyBits(const std::string& text)
{
    if (text == "1" || text == "2" || text == "4" || text == "8")
        return text[0] - '0';
    throw EUsageError("--grey '" + PrintableText(text, 40) + "' is not a depth of 1, 2, 4 or 8 bits");
}

// The three words must match exactly, in lower case. An unknown one is refused and does not fall
// back to no dithering.
TDither ParseDither(const std::string& text)
{
    if (text == "none")
        return TDither::None;
    if (text == "ordered")
        return TDither::Ordered;
    if (text == "diffusion")
        return TDither::Diffusion;
    throw EUsageError("--dither '" + PrintableText(text, 40) + "' is not none, ordered or diffusion");
}

// "c1,c2,...": 2 to 256 colours. The count is checked before the colours, so that a
// palette far too long is refused without reading it all.
std::vector<TColor> ParsePalette(const std::string& text)
{
    // One more than the number of commas: "clRed,clBlue" counts as 2 and a lone "clRed" as 1,
    // which is too few.
    const std::size_t count = static_cast<std::size_t>(std::count(text.begin(), text.end(), ',')) + 1;
    if (count < 2 || count > 256)
        throw EUsageError("--palette has " + std::to_string(count) + (count == 1 ? " colour" : " colours") +
                          "; it takes 2 to 256, separated by commas");
    std::vector<TColor> colours;
    // The loop runs while start is not past the end, so that a comma at the very end still yields
    // one more, empty entry for ParseColor to judge instead of being dropped.
    for (std::size_t start = 0; start <= text.size();) {
        // For the last colour find returns npos, which min turns into the length. In "clRed,255"
        // the pieces are 0 to 5 and 6 to 9; start then becomes 10 and ends the loop.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        colours.push_back(ParseColor("--palette colour", text.substr(start, comma - start)));
        start = comma + 1;
    }
    return colours;
}

// The options of the pictures' pixels and what they need.
void CheckPixelOptions(const TRenderOptions& options, bool ditherSeen, bool premultipliedSeen)
{
    // From here on at most one of the two is set. The messages below and LevelsOf depend on that.
    if (options.GreyBits && !options.Palette.empty())
        throw EUsageError("--grey and --palette exclude each other");
    const bool levels = options.GreyBits || !options.Palette.empty();
    // Asks whether the option was given and not what it says: "--dither none" without levels is
    // refused like the other modes.
    if (ditherSeen && !levels)
        throw EUsageError("--dither needs --grey or --palette");
    // Grey and palette levels exist only in PNG pictures, so a command without --png and --frames
    // would ignore them silently.
    if (levels && options.PngFile.empty() && options.FramesPattern.empty())
        throw EUsageError(std::string(options.GreyBits ? "--grey" : "--palette") +
                          " is for PNG pictures and needs --png or --frames");
    // Premultiplied alpha changes the raw frames only, so without --raw the flag would have no
    // effect.
    if (premultipliedSeen && options.RawFile.empty())
        throw EUsageError("--premultiplied is for --raw and needs it");
    if (options.Rgb565Swap && options.Rgb565File.empty())
        throw EUsageError("--rgb565-swap needs --rgb565");
    // Two different things in spite of their names: Transparency comes from --background none,
    // while Transparent is the colour key of --transparent.
    if (options.Transparency && options.Transparent)
        throw EUsageError("--transparent picks a colour key; with --background none the picture has alpha of its "
                          "own: use one of them");
}

// The options that only make sense with a series, and the ones that make no sense with one.
void CheckSeriesOptions(const TRenderOptions& options, bool framesSeen, bool rawSeen, bool y4mSeen)
{
    // An empty name can only mean that --series was not given, because SetOnce refuses empty
    // arguments.
    const bool series = !options.SeriesFile.empty();
    // The order of this table decides which option is named when several lack a series: "--raw o
    // --fps 30" is reported for --fps.
    const std::pair<bool, const char*> seriesOnly[] = {{options.SeriesSet, "--series-set"},
                                                       {options.Fps.has_value(), "--fps"},
                                                       {options.Hold, "--hold"},
                                                       {framesSeen, "--frames"},
                                                       {rawSeen, "--raw"},
                                                       {y4mSeen, "--y4m"},
                                                       {!options.Rgb565File.empty(), "--rgb565"},
                                                       {!options.BoxesFile.empty(), "--boxes"},
                                                       {options.Transparent.has_value(), "--transparent"}};
    for (const auto& [given, name] : seriesOnly)
        if (given && !series)
            throw EUsageError(std::string(name) + " needs --series");
    // The remaining rules concern series runs only; a single picture is done here.
    if (!series)
        return;
    if (!options.TraceFile.empty())
        throw EUsageError("--trace records a single paint and cannot be used with --series");
    // Stands before the next rule, so that --series-set with --hold is told that the two do not go
    // together and not that --fps is missing.
    if (options.SeriesSet && (options.Fps || options.Hold))
        throw EUsageError("--series-set draws one frame per line and takes no --fps or --hold");
    if (options.Hold && !options.Fps)
        throw EUsageError("--hold needs --fps (without it every line is a frame)");
    // --png does not count as an output here: with a series it only adds a picture of the last
    // frame.
    if (!framesSeen && !rawSeen && !y4mSeen && options.Rgb565File.empty() && options.BoxesFile.empty())
        throw EUsageError("--series needs an output: --frames, --raw, --y4m, --rgb565 or --boxes");
    // The outputs that take "-" for standard output. --frames is not among them, as it writes one
    // file per frame.
    const std::pair<const std::string*, const char*> streams[] = {{&options.RawFile, "--raw"},
                                                                  {&options.Y4mFile, "--y4m"},
                                                                  {&options.Rgb565File, "--rgb565"},
                                                                  {&options.BoxesFile, "--boxes"}};
    // The name of the first output found on standard output, null while there is none.
    const char* onStandardOutput = nullptr;
    for (const auto& [file, name] : streams) {
        if (*file != "-")
            continue;
        // Two streams there would be mixed into one. The message follows the order of the table,
        // so "--y4m - --raw -" also reads "--raw and --y4m".
        if (onStandardOutput)
            throw EUsageError(std::string(onStandardOutput) + " and " + name + " cannot both write to standard output");
        onStandardOutput = name;
    }
    // Standard input can be read only once, so it cannot serve both as the meter's description and
    // as the series.
    if (options.SeriesFile == "-" && options.FormFile == "-")
        throw EUsageError("--series and --form cannot both read standard input");
    // Leaves out --boxes, whose lines are text and may be read on a terminal. The three others are
    // binary.
    for (const auto& [file, name] : {std::pair{&options.RawFile, "--raw"}, std::pair{&options.Y4mFile, "--y4m"},
                                     std::pair{&options.Rgb565File, "--rgb565"}})
        if (*file == "-" && ::isatty(STDOUT_FILENO) == 1)
            throw EUsageError(std::string(name) + " - would write video to the terminal: redirect standard output "
                                                  "to a file or a pipe");
}

// A positive decimal integer of at most MaxRenderSide, digits only.
bool ParseSide(std::string_view text, int& side)
{
    // Keeps out a sign and the empty text, as in ParseCount; this variant stores into an int, and
    // from_chars reports what does not fit.
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), side);
    return error == std::errc() && end == text.data() + text.size() && side >= 1 && side <= MaxRenderSide;
}

// A whole number from 1 to MaxZoomFactor, digits only.
int ParseZoom(const std::string& text)
{
    // Stays 0 when nothing can be read, and the conversion of an empty text fails without touching
    // memory; so the tests may all follow in one condition.
    int factor = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), factor);
    if (text.empty() || text.front() < '0' || text.front() > '9' || error != std::errc() ||
        end != text.data() + text.size() || factor < 1 || factor > MaxZoomFactor)
        throw EUsageError("--zoom '" + text + "' is not a whole number from 1 to " + std::to_string(MaxZoomFactor));
    return factor;
}

// 1 to 4 in steps of 0.25, written as a decimal number ("2", "1.5", "2.75").
double ParseScale(const std::string& text)
{
    double scale = 0;
    // from_chars expects a point whatever the locale. It would also read "inf", "nan" and negative
    // numbers, which the test of the first character refuses; an exponent is accepted, so "15e-1"
    // is 1.5.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), scale);
    if (text.empty() || text.front() < '0' || text.front() > '9' || error != std::errc() ||
        end != text.data() + text.size() || !IsDeviceScale(scale))
        throw EUsageError("--scale '" + text + "' is not a number from 1 to 4 in steps of 0.25");
    return scale;
}

// Stores the argument of an option that may be given once. The second use is refused instead of
// replacing the first, and an empty argument is refused so that later code can take an empty field
// for an option not given.
void SetOnce(std::string& field, bool& seen, const std::string& name, const std::string& value)
{
    if (seen)
        throw EUsageError("option '" + name + "' given twice");
    if (value.empty())
        throw EUsageError("option '" + name + "' needs a non-empty argument");
    seen = true;
    field = value;
}

}  // namespace

// Reads a whole number, a decimal or a fraction into an exact reduced fraction, without going
// through floating point: 29.97 stays 2997/100. The exponent is cut off first, then the rest is
// read by its form, then the exponent is applied and the result reduced.
TFrameRate ParseFrameRate(const std::string& text)
{
    const auto refuse = [&] {
        return EUsageError("--fps '" + text + "' is not a frame rate above 0 and up to " +
                           std::to_string(static_cast<int>(MaxFramesPerSecond)) + " (e.g. 30, 29.97, 30000/1001)");
    };
    // Bounds numerators and denominators so that no multiplication below can leave 64 bits.
    constexpr std::int64_t Large = 1'000'000'000;
    TFrameRate rate;
    std::string_view all(text);
    // An exponent moves the decimal point: 1e1 is 10, 2.5E-1 is 0.25.
    int exponent = 0;
    // Cuts at the first "e" or "E"; a second one is left in the digits behind it and fails the
    // test there.
    if (const std::size_t e = all.find_first_of("eE"); e != std::string_view::npos) {
        const std::string_view digits = all.substr(e + 1);
        const std::string_view unsigned_digits =
            !digits.empty() && (digits[0] == '-' || digits[0] == '+') ? digits.substr(1) : digits;
        // One or two digits after an optional sign, which excludes "1e" and limits the exponent to
        // 99 either way. A fraction takes no exponent, so "3/1e1" is refused.
        if (unsigned_digits.empty() || unsigned_digits.size() > 2 ||
            !std::all_of(unsigned_digits.begin(), unsigned_digits.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
            all.find('/') != std::string_view::npos)
            throw refuse();
        // from_chars reads a minus sign but no plus sign, hence the step over it. The digits have
        // been checked, so the conversion cannot fail.
        std::from_chars(digits.data() + (digits[0] == '+' ? 1 : 0), digits.data() + digits.size(), exponent);
        all = all.substr(0, e);
    }
    // Searched after the exponent has been removed, so both positions belong to the number itself.
    const std::size_t slash = all.find('/');
    const std::size_t dot = all.find('.');
    // The slash is tested before the point: "1.5/2" comes here and is refused, because each side
    // must be a whole number of at least 1.
    if (slash != std::string_view::npos) {
        if (!ParseCount(all.substr(0, slash), Large, rate.Numerator) ||
            !ParseCount(all.substr(slash + 1), Large, rate.Denominator))
            throw refuse();
    } else if (dot != std::string_view::npos) {
        const std::string_view whole = all.substr(0, dot);
        const std::string_view decimals = all.substr(dot + 1);
        // Digits are needed on both sides of the point, so "1." and ".5" are refused. Six decimals
        // at most keep the denominator at a million or less.
        if (whole.empty() || decimals.empty() || decimals.size() > 6)
            throw refuse();
        // Leaving out the point gives the numerator over a power of ten: "29.97" becomes 2997 over
        // 100, and "0.25" becomes "025", read as 25 over 100. "0.0" becomes 0 and is refused by
        // ParseCount.
        std::string digits(whole);
        digits += decimals;
        std::int64_t numerator = 0;
        if (!std::all_of(decimals.begin(), decimals.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
            !ParseCount(digits, Large * 1'000'000, numerator))
            throw refuse();
        rate.Numerator = numerator;
        rate.Denominator = 1;
        // Integer steps and not pow, so the power of ten is exact.
        for (std::size_t i = 0; i < decimals.size(); ++i)
            rate.Denominator *= 10;
    } else if (!ParseCount(all, Large, rate.Numerator)) {
        // A whole number sets the numerator alone and relies on the denominator a new TFrameRate
        // starts with.
        throw refuse();
    }
    // Each step checks before it multiplies, so the numerator cannot overflow: 1e99 is refused as
    // soon as the number has passed a thousand million, not after 99 steps.
    for (; exponent > 0; --exponent) {
        if (rate.Numerator > Large)
            throw refuse();
        rate.Numerator *= 10;
    }
    // A negative exponent makes the denominator larger, under the same bound: 2997e-2 becomes
    // 2997/100, and 2.5E-1 becomes 25/100.
    for (; exponent < 0; ++exponent) {
        if (rate.Denominator > Large)
            throw refuse();
        rate.Denominator *= 10;
    }
    // Reduced last, after both parts have their final size: 50/2 gives 25/1, and 25/100 gives 1/4.
    // Both parts are at least 1 here, so the divisor is never 0.
    const std::int64_t divisor = GreatestCommonDivisor(rate.Numerator, rate.Denominator);
    rate.Numerator /= divisor;
    rate.Denominator /= divisor;
    // Only the upper end needs a test, since a fraction of two positive numbers is above 0.
    if (static_cast<double>(rate.Numerator) / static_cast<double>(rate.Denominator) > MaxFramesPerSecond)
        throw refuse();
    return rate;
}

// Reads a size such as "64G" as 64 shifted left by 30, which is 68719476736. The unit letters are
// capitals; a lower-case letter is refused with other stray text.
std::int64_t ParseByteCount(const std::string& option, const std::string& text)
{
    std::string_view digits(text);
    int shift = 0;
    // back() needs a character. An empty text passes on to ParseCount, which refuses it, and so
    // does a unit without a number.
    if (!digits.empty()) {
        const std::string_view units = "KMGT";
        if (const std::size_t unit = units.find(digits.back()); unit != std::string_view::npos) {
            // The place in the list gives the power of 1024: K is at 0 and shifts by 10, T is at 3
            // and shifts by 40.
            shift = 10 * static_cast<int>(unit + 1);
            digits.remove_suffix(1);
        }
    }
    std::int64_t count = 0;
    // The limit is shifted down by as much as the count is shifted up afterwards, so the result is
    // at most 2 to the power of 62 and fits.
    if (!ParseCount(digits, (std::int64_t{1} << 62) >> shift, count))
        throw EUsageError(option + " '" + PrintableText(text, 40) +
                          "' is not a whole number of bytes above 0, with K, M, G or T for KiB, MiB, GiB, TiB");
    return count << shift;
}

// Reads "400x300" into the two sides. When it throws, one of them may already have been written,
// so pass variables that are not used afterwards.
void ParseRenderSize(const std::string& text, int& width, int& height)
{
    const std::size_t x = text.find('x');
    const std::string_view all(text);
    // The missing x is tested first because x + 1 would wrap to 0 for npos. A second x, as in
    // "1x2x3", is left behind the digits of the height and refused.
    if (x == std::string::npos || !ParseSide(all.substr(0, x), width) || !ParseSide(all.substr(x + 1), height))
        throw EUsageError("--size '" + text + "' is not WIDTHxHEIGHT with two whole numbers from 1 to " +
                          std::to_string(MaxRenderSide));
}

// Reads the whole command. The first fault throws, so the caller gets either options that passed
// the checks here or, for --help, a partly filled result.
TRenderOptions ParseRenderOptions(const std::vector<std::string>& args)
{
    TRenderOptions options;
    bool formSeen = false;
    bool pngSeen = false;
    bool traceSeen = false;
    // Values that need converting wait as text until all words are read, so --help can still win
    // over a malformed number to its left.
    std::string sizeText;
    bool sizeSeen = false;
    std::string zoomText;
    bool zoomSeen = false;
    std::string scaleText;
    bool scaleSeen = false;
    bool seriesSeen = false;
    bool framesSeen = false;
    bool rawSeen = false;
    bool y4mSeen = false;
    std::string fpsText;
    bool fpsSeen = false;
    std::string transparentText;
    bool transparentSeen = false;
    std::string maxFramesText;
    bool maxFramesSeen = false;
    std::string maxBytesText;
    bool maxBytesSeen = false;
    bool themeSeen = false;
    std::string backgroundText, greyText, ditherText, paletteText;
    bool backgroundSeen = false, greySeen = false, ditherSeen = false, paletteSeen = false;
    bool rgb565Seen = false, boxesSeen = false, premultipliedSeen = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        TOptionWord word = SplitOption(args[i]);
        // Ends the reading at once. The words after it are not looked at and the other fields are
        // unchecked, so Help must be tested before they are used. An unknown option before it has
        // already thrown.
        if (word.Name == "--help" || word.Name == "-h") {
            options.Help = true;
            return options;
        }
        // With an inline value, as in "--antialias=1", the word is not accepted here and ends as
        // an unknown option; the same holds for the flags below.
        if (word.Name == "--antialias" && !word.Value) {
            options.Antialias = true;
            continue;
        }
        if (IsFlag(word.Name) && !word.Value) {
            if (word.Name == "--premultiplied")
                premultipliedSeen = options.Premultiplied = true;
            else if (word.Name == "--rgb565-swap")
                options.Rgb565Swap = true;
            else
                (word.Name == "--hold" ? options.Hold : options.SeriesSet) = true;
            continue;
        }
        // Words without dashes end here too: the command takes no bare file names.
        if (!TakesArgument(word.Name))
            throw EUsageError("unknown option '" + args[i] + "'");
        if (!word.Value) {
            if (i + 1 >= args.size())
                throw EUsageError("option '" + word.Name + "' needs an argument");
            // Takes the next word whatever it looks like, so that "-" and texts with leading
            // dashes can be values. Advancing i keeps it from being read again as an option.
            word.Value = args[++i];
        }
        const std::string& value = *word.Value;
        // The one option that may be repeated. The writes are kept in the order given, because an
        // earlier write can change what a later one does; their text is not examined here.
        if (word.Name == "--set")
            options.Assignments.push_back(value);
        else if (word.Name == "--form")
            SetOnce(options.FormFile, formSeen, word.Name, value);
        else if (word.Name == "--png")
            SetOnce(options.PngFile, pngSeen, word.Name, value);
        else if (word.Name == "--trace")
            SetOnce(options.TraceFile, traceSeen, word.Name, value);
        else if (word.Name == "--zoom")
            SetOnce(zoomText, zoomSeen, word.Name, value);
        else if (word.Name == "--scale")
            SetOnce(scaleText, scaleSeen, word.Name, value);
        else if (word.Name == "--series")
            SetOnce(options.SeriesFile, seriesSeen, word.Name, value);
        else if (word.Name == "--fps")
            SetOnce(fpsText, fpsSeen, word.Name, value);
        else if (word.Name == "--frames")
            SetOnce(options.FramesPattern, framesSeen, word.Name, value);
        else if (word.Name == "--raw")
            SetOnce(options.RawFile, rawSeen, word.Name, value);
        else if (word.Name == "--y4m")
            SetOnce(options.Y4mFile, y4mSeen, word.Name, value);
        else if (word.Name == "--transparent")
            SetOnce(transparentText, transparentSeen, word.Name, value);
        else if (word.Name == "--max-frames")
            SetOnce(maxFramesText, maxFramesSeen, word.Name, value);
        else if (word.Name == "--max-bytes")
            SetOnce(maxBytesText, maxBytesSeen, word.Name, value);
        else if (word.Name == "--theme")
            SetOnce(options.Theme, themeSeen, word.Name, value);
        else if (word.Name == "--background")
            SetOnce(backgroundText, backgroundSeen, word.Name, value);
        else if (word.Name == "--grey")
            SetOnce(greyText, greySeen, word.Name, value);
        else if (word.Name == "--dither")
            SetOnce(ditherText, ditherSeen, word.Name, value);
        else if (word.Name == "--palette")
            SetOnce(paletteText, paletteSeen, word.Name, value);
        else if (word.Name == "--rgb565")
            SetOnce(options.Rgb565File, rgb565Seen, word.Name, value);
        else if (word.Name == "--boxes")
            SetOnce(options.BoxesFile, boxesSeen, word.Name, value);
        else
            SetOnce(sizeText, sizeSeen, word.Name, value);
    }
    // The conversions run in this fixed order, so with several bad values the order of the code
    // decides which one is reported, not the order of the words.
    if (zoomSeen)
        options.Zoom = ParseZoom(zoomText);
    if (scaleSeen)
        options.Scale = ParseScale(scaleText);
    // Comes after both conversions: a malformed number is reported before the clash of the two
    // options.
    if (zoomSeen && scaleSeen)
        throw EUsageError("--zoom and --scale exclude each other: --zoom enlarges the classic pixels, --scale "
                          "draws at the larger size");
    // The size goes through local variables and reaches the options only when both sides were
    // read.
    if (sizeSeen) {
        int width = 0;
        int height = 0;
        ParseRenderSize(sizeText, width, height);
        options.Width = width;
        options.Height = height;
    }
    if (pngSeen && traceSeen && options.PngFile == options.TraceFile)
        throw EUsageError("--png and --trace name the same file '" + options.PngFile + "'");
    // Fps stays empty without the option. CheckSeriesOptions needs the difference to refuse --hold
    // alone.
    if (fpsSeen)
        options.Fps = ParseFrameRate(fpsText);
    if (transparentSeen)
        options.Transparent = ParseColor("--transparent", transparentText);
    if (backgroundSeen)
        ParseBackground(backgroundText, options);
    if (greySeen)
        options.GreyBits = ParseGreyBits(greyText);
    if (ditherSeen)
        options.Dither = ParseDither(ditherText);
    if (paletteSeen)
        options.Palette = ParsePalette(paletteText);
    // ParseCount writes straight into the options, and only when the option was given; otherwise
    // the default limit stays. The bound is 2 to the power of 53, up to which a double holds each
    // whole number exactly.
    if (maxFramesSeen && !ParseCount(maxFramesText, std::int64_t{1} << 53, options.MaxFrames))
        throw EUsageError("--max-frames '" + PrintableText(maxFramesText, 40) + "' is not a whole number above 0");
    if (maxBytesSeen)
        options.MaxBytes = ParseByteCount("--max-bytes", maxBytesText);
    // Both limits count what a series produces. If both were given without one, the message names
    // --max-frames.
    if ((maxFramesSeen || maxBytesSeen) && options.SeriesFile.empty())
        throw EUsageError(std::string(maxFramesSeen ? "--max-frames" : "--max-bytes") + " needs --series");
    // The series rules go first: --transparent with --background none but no series is told about
    // the missing series, not about the clash.
    CheckSeriesOptions(options, framesSeen, rawSeen, y4mSeen);
    CheckPixelOptions(options, ditherSeen, premultipliedSeen);
    return options;
}

// Gathers the grey or palette settings for the PNG pictures. Expects options that passed
// CheckPixelOptions, so that not both kinds are filled.
std::optional<TLevels> LevelsOf(const TRenderOptions& options)
{
    // No value means pictures in full colour; a Dither setting alone does not bring any levels
    // about.
    if (!options.GreyBits && options.Palette.empty())
        return std::nullopt;
    TLevels levels;
    // 0 says that there are no grey bits and the palette counts; ParseGreyBits never returns 0.
    levels.GreyBits = options.GreyBits.value_or(0);
    // The colours keep their order, and one given twice stays in twice.
    for (const TColor colour : options.Palette)
        levels.Palette.push_back(ColorToPixel(colour));
    levels.Dither = options.Dither;
    return levels;
}

std::string RenderUsageText()
{
    // The limits and defaults are written out as figures in this text and not taken from the
    // constants, so a change of MaxZoomFactor, MaxRenderSide or a default has to be repeated here
    // by hand.
    return "Usage: meter-render [--form FILE|-] [--set Name=Value]... [--size WxH] [--png FILE]\n"
           "                    [--zoom N | --scale R] [--antialias] [--theme NAME|FILE]\n"
           "                    [--trace FILE|-]\n"
           "       meter-render --series FILE|- [--series-set | --fps F [--hold]]\n"
           "                    [--frames PATTERN] [--raw FILE|-] [--y4m FILE|-]\n"
           "                    [--rgb565 FILE|- [--rgb565-swap]] [--boxes FILE|-]\n"
           "                    [--transparent COLOR] [--max-frames N] [--max-bytes SIZE]\n"
           "                    [--form, --set, --size, --zoom, --scale, --png ...]\n"
           "\n"
           "Draws one TMeter without a window: loads it, writes the given properties, paints\n"
           "it once more and writes that last paint as a PNG image and/or as the list of\n"
           "canvas operations it made.\n"
           "\n"
           "Options:\n"
           "  --form FILE|-      read the meter from a stored description whose top object\n"
           "                     is one TMeter ('-': standard input; at most 64 MiB;\n"
           "                     default: the demonstration form's Meter1, 305 x 217)\n"
           "  --set Name=Value   write one published property after loading, as a program\n"
           "                     would at run time; the value in the stored syntax, e.g.\n"
           "                     MeterLayout=mlCirc270, Value=42.5, Caption='kPa',\n"
           "                     NeedleLayout.HeadSize=30; repeatable, applied in order\n"
           "  --size WxH         set the meter's size (SetBounds) before the --set writes\n"
           "  --png FILE         write the meter's pixels as a PNG image\n"
           "  --zoom N           the PNG at N times the size (1 to 4), each pixel an N x N\n"
           "                     square, for screens of high pixel density; the trace\n"
           "                     stays that of the meter's own size\n"
           "  --scale R          draw the meter natively at R device pixels per pixel (1 to\n"
           "                     4 in steps of 0.25: 1.5, 2, ...): the PNG at R times the\n"
           "                     size with lines, arcs and text at that resolution; the\n"
           "                     trace stays that of the meter's own size\n"
           "  --antialias        draw with smooth edges (the meter's Antialiased = True,\n"
           "                     before the --set writes)\n"
           "  --theme NAME|FILE  give the meter a look before the --set writes: classic,\n"
           "                     dark, high-contrast, e-ink, or a theme file (object\n"
           "                     Name: TMeterTheme ... end, over the theme its Base names)\n"
           "  --trace FILE|-     write the canvas operations of the last paint, one a line\n"
           "                     ('-': standard output)\n"
           "  --background none|COLOR  what the meter is drawn on (default clBtnFace, the\n"
           "                     form); none: a transparent picture, RGBA PNG with straight\n"
           "                     alpha, alpha in --raw and --y4m; clNone in a colour\n"
           "                     property of the meter (ColorBakG, ColorCover, a band)\n"
           "                     then leaves its pixels transparent\n"
           "  --grey BITS        PNG pictures (--png, --frames) in true grey of 8, 4, 2 or 1\n"
           "                     bits (for e-paper)\n"
           "  --palette C1,C2,.. PNG pictures in these 2 to 256 colours (the nearest)\n"
           "  --dither none|ordered|diffusion  how --grey and --palette reach their few\n"
           "                     levels (default none)\n"
           "  -h, --help         show this text and exit\n"
           "\n"
           "Video frames from a value series (after --form, --size and --set):\n"
           "  --series FILE|-    lines 'TIME VALUE [VALUE_SEC]' (seconds; comma, tab or\n"
           "                     space separated; a header line without numbers and #\n"
           "                     comments skipped; times may not go backwards): one\n"
           "                     frame per line; a series without samples is refused\n"
           "  --series-set       the lines are Name=Value writes instead, one frame each\n"
           "                     (a write that changes the meter's size is refused)\n"
           "  --fps F            frames at F a second (30, 29.97, 30000/1001, 1e1) over the\n"
           "                     series' time, the value linear between samples\n"
           "  --hold             with --fps: the last sample's value until the next\n"
           "  --frames PATTERN   a PNG per frame, fast compression: frame-%05d.png gives\n"
           "                     frame-00000.png, frame-00001.png, ...\n"
           "  --raw FILE|-       8-bit BGRA frames back to back; the size and format are\n"
           "                     printed on standard error in ffmpeg's words\n"
           "  --premultiplied    --raw with premultiplied alpha (default: straight)\n"
           "  --y4m FILE|-       YUV4MPEG2, 4:4:4, BT.601 limited range (C444alpha with\n"
           "                     --background none)\n"
           "  --rgb565 FILE|-    16-bit RGB565 frames back to back, little-endian\n"
           "  --rgb565-swap      --rgb565 with the high byte first\n"
           "  --boxes FILE|-     for each frame a line of the rectangles X,Y,W,H (pixels)\n"
           "                     that differ from the frame before\n"
           "  --transparent COLOR  alpha 0 for pixels of this colour in --frames and --raw\n"
           "                     (clBtnFace: the form around the dial)\n"
           "  --max-frames N     refuse a series of more than N frames (default 1000000)\n"
           "  --max-bytes SIZE   refuse a series whose frames take more than SIZE bytes in\n"
           "                     the outputs together (K, M, G, T: binary; default 64G;\n"
           "                     PNG frames counted at 4 bytes a pixel)\n"
           "A series in a file is read once before the first frame: its bad lines and\n"
           "bounds are found before anything is written. --raw - and --y4m - are refused\n"
           "on a terminal.\n"
           "The frame rate of --raw and --y4m is --fps, else 30. --png then writes the last\n"
           "frame; --trace is refused. NaN values leave the needle where it is, infinities\n"
           "go to the end of the scale, as for any write of Value. Progress is shown on\n"
           "standard error when it is a terminal; a reader that closes the pipe ends the\n"
           "run quietly (status 0). A line that cannot be read is named with its number\n"
           "and ends the run with status 2.\n"
           "\n"
           "The meter sits on a stand-in form with the demonstration form's font, which it\n"
           "takes while its ParentFont is True. Width and Height may not exceed 16384\n"
           "pixels, nor Left and Top 16384 either way, however they are set.\n"
           "\n"
           "No output may be an input or another output, by any name (links, ./, ..,\n"
           "hard links, a --frames pattern that can produce the name); a terminal or\n"
           "/dev/null may take two.\n"
           "Outputs are written under temporary names and put in place only when the whole\n"
           "run succeeded; a link is written through, and a device or pipe (/dev/stdout)\n"
           "in place. Bad input, an unwritable output or a lack of memory exits with\n"
           "status 2 and one line naming the fault, and leaves every existing file as it\n"
           "was.\n";
}

}  // namespace torvane
