// The background and anchor image files: loading on write and in Loaded, the errors that
// reach the writer and those that are forgotten, and the anchor mask built from the scan
// lines.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "demo_meter.h"
#include "meter_probe.h"
#include "temp_dir.h"

namespace torvane {

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// A bitmap of the given format whose rows start with the given bytes (the rest of each
// row stays 0), saved as a BMP file.
void SaveBitmap(const std::string& file, TPixelFormat format, int width, const std::vector<Bytes>& rows)
{
    TBitmap b;
    b.SetPixelFormat(format);
    b.SetSize(width, static_cast<int>(rows.size()));
    for (int y = 0; y < b.Height(); ++y)
        std::copy(rows[y].begin(), rows[y].end(), b.ScanLine(y));
    b.SaveToFile(file);
}

void SaveText(const std::string& file, const std::string& text) { std::ofstream(file) << text; }

Bytes Row(const TBitmap& b, int y)
{
    const std::uint8_t* p = b.ScanLine(y);
    return Bytes(p, p + b.RowStride());
}

class MeterImages : public ::testing::Test {
protected:
    TTempDir Dir;
    TMeter Meter{nullptr};
    TMeterProbe Probe{Meter};
};

TEST_F(MeterImages, TheMaskOfA256ColourImageSwapsIndexZeroAndTheRest)
{
    const std::string file = Dir.File("anchor8.bmp");
    SaveBitmap(file, pf8bit, 3, {{0, 7, 255}, {1, 0, 0}});
    Meter.SetAnchorImage(file);
    EXPECT_EQ(Meter.AnchorImage(), file);
    EXPECT_EQ(Row(Meter.AnchorBitmap(), 0), (Bytes{0, 7, 255, 0}));
    EXPECT_EQ(Row(Meter.AnchorMaskBitmap(), 0), (Bytes{255, 0, 0, 0})) << "the padding byte stays";
    EXPECT_EQ(Row(Meter.AnchorMaskBitmap(), 1), (Bytes{0, 255, 255, 0}));
    EXPECT_EQ(Meter.AnchorMaskBitmap().PixelFormat(), pf8bit);
    EXPECT_EQ(Probe.Paints(), 1);
}

TEST_F(MeterImages, TheMaskOfA24BitImageChangesOnlyTheFirstWidthBytesOfEachRow)
{
    const std::string file = Dir.File("anchor24.bmp");
    SaveBitmap(file, pf24bit, 2, {{0, 5, 0, 0, 9, 0}, {3, 0, 0, 7, 0, 0}});
    Meter.SetAnchorImage(file);
    EXPECT_EQ(Row(Meter.AnchorMaskBitmap(), 0), (Bytes{255, 0, 0, 0, 9, 0, 0, 0}));
    EXPECT_EQ(Row(Meter.AnchorMaskBitmap(), 1), (Bytes{0, 255, 0, 7, 0, 0, 0, 0}));
    EXPECT_EQ(Row(Meter.AnchorBitmap(), 1), (Bytes{3, 0, 0, 7, 0, 0, 0, 0}));
}

// A 16-bit image stays 16 bits, so the first Width bytes are half of each row's pixels.
TEST_F(MeterImages, TheMaskOfA16BitImageChangesTheFirstWidthBytesOfItsOwnRows)
{
    const std::string file = Dir.File("anchor16.bmp");
    SaveBitmap(file, pf16bit, 4, {{0, 5, 0, 0, 9, 0, 0, 1}, {1, 0, 0, 0, 0, 0, 0, 0}});
    Meter.SetAnchorImage(file);
    EXPECT_EQ(Meter.AnchorMaskBitmap().PixelFormat(), pf16bit);
    EXPECT_EQ(Row(Meter.AnchorMaskBitmap(), 0), (Bytes{255, 0, 255, 255, 9, 0, 0, 1}));
    EXPECT_EQ(Row(Meter.AnchorMaskBitmap(), 1), (Bytes{0, 255, 255, 255, 0, 0, 0, 0}));
    EXPECT_EQ(Row(Meter.AnchorBitmap(), 0), (Bytes{0, 5, 0, 0, 9, 0, 0, 1}));
}

// Rows of images under 8 bits per pixel hold fewer than Width bytes: only the row's own
// pixel bytes change, and nothing past the last row is touched (ASan would see it).
TEST_F(MeterImages, TheMaskOfA1BitImageStaysInsideItsRows)
{
    const std::string file = Dir.File("anchor1.bmp");
    SaveBitmap(file, pf1bit, 100, {Bytes(13, 0x00), Bytes{0xC0, 0x00, 0x01}});
    Meter.SetAnchorImage(file);
    ASSERT_EQ(Meter.AnchorMaskBitmap().RowStride(), 16);
    Bytes first(16, 0xFF);
    first[13] = first[14] = first[15] = 0;
    EXPECT_EQ(Row(Meter.AnchorMaskBitmap(), 0), first);
    Bytes second(16, 0xFF);
    second[0] = second[2] = 0;
    second[13] = second[14] = second[15] = 0;
    EXPECT_EQ(Row(Meter.AnchorMaskBitmap(), 1), second);
}

TEST_F(MeterImages, TheMaskOfA4BitImageStaysInsideItsRows)
{
    const std::string file = Dir.File("anchor4.bmp");
    SaveBitmap(file, pf4bit, 9, {{0x00, 0x12, 0x00, 0x00, 0x30}});
    Meter.SetAnchorImage(file);
    EXPECT_EQ(Row(Meter.AnchorMaskBitmap(), 0), (Bytes{0xFF, 0x00, 0xFF, 0xFF, 0x00, 0, 0, 0}));
}

TEST_F(MeterImages, AnAnchorFileThatIsNoBitmapIsForgottenWithoutAnError)
{
    const std::string file = Dir.File("anchor.bmp");
    SaveText(file, "not a bitmap");
    EXPECT_NO_THROW(Meter.SetAnchorImage(file));
    EXPECT_EQ(Meter.AnchorImage(), "");
    EXPECT_EQ(Probe.Paints(), 1);
}

TEST_F(MeterImages, AMissingFileEmptiesEitherName)
{
    const std::string good = Dir.File("good.bmp");
    SaveBitmap(good, pf24bit, 4, {Bytes(12, 1)});
    Meter.SetBackGroundImg(good);
    Meter.SetAnchorImage(good);
    Probe.Clear();
    Meter.SetBackGroundImg(Dir.File("missing.bmp"));
    Meter.SetAnchorImage(Dir.File("missing.bmp"));
    EXPECT_EQ(Meter.BackGroundImg(), "");
    EXPECT_EQ(Meter.AnchorImage(), "");
    EXPECT_EQ(Meter.BkgndBitmap().Width(), 4) << "the loaded bitmap stays";
    EXPECT_EQ(Probe.Paints(), 2);
}

TEST_F(MeterImages, ABackgroundFileThatIsNoBitmapRaisesTheLoadErrorToTheWriter)
{
    const std::string file = Dir.File("background.bmp");
    SaveText(file, "not a bitmap");
    EXPECT_THROW(Meter.SetBackGroundImg(file), EInvalidGraphic);
    EXPECT_EQ(Meter.BackGroundImg(), file) << "the name was stored before the load";
    EXPECT_EQ(Probe.Paints(), 0);
}

TEST_F(MeterImages, TheSameBackgroundNameLoadsTheFileAgain)
{
    const std::string file = Dir.File("background.bmp");
    SaveBitmap(file, pf24bit, 3, {Bytes(9, 1), Bytes(9, 2)});
    Meter.SetBackGroundImg(file);
    EXPECT_EQ(Meter.BkgndBitmap().Width(), 3);
    SaveBitmap(file, pf24bit, 5, {Bytes(15, 1)});
    Meter.SetBackGroundImg(file);
    EXPECT_EQ(Meter.BkgndBitmap().Width(), 5);
    EXPECT_EQ(Meter.BkgndBitmap().Height(), 1);
    EXPECT_EQ(Probe.Paints(), 2);
}

// A meter being read from a stored description that names a background (3 x 1, 24 bits)
// and an anchor image (2 x 1, 256 colours, first row 0, 9); Loaded is left to the test.
std::unique_ptr<TMeter> LoadingMeterWithImages(const std::string& background, const std::string& anchor)
{
    SaveBitmap(background, pf24bit, 3, {Bytes(9, 1)});
    SaveBitmap(anchor, pf8bit, 2, {{0, 9}});
    auto meter = std::make_unique<TMeter>(nullptr);
    WriteDemoMeterProperties(*meter);
    meter->SetBackGroundImg(background);
    meter->SetAnchorImage(anchor);
    return meter;
}

TEST_F(MeterImages, LoadedReloadsTheNamedImagesAndRebuildsTheMask)
{
    const std::string background = Dir.File("background.bmp");
    const std::string anchor = Dir.File("anchor.bmp");
    auto meter = LoadingMeterWithImages(background, anchor);
    SaveBitmap(background, pf24bit, 6, {Bytes(18, 1)});
    SaveBitmap(anchor, pf8bit, 2, {{4, 0}});
    TMeterProbe probe(*meter);
    meter->Loaded();
    EXPECT_EQ(meter->BkgndBitmap().Width(), 6);
    EXPECT_EQ(Row(meter->AnchorBitmap(), 0), (Bytes{4, 0, 0, 0}));
    EXPECT_EQ(Row(meter->AnchorMaskBitmap(), 0), (Bytes{0, 255, 0, 0}));
    EXPECT_EQ(probe.Paints(), 1);
}

TEST_F(MeterImages, LoadedForgetsImagesThatCanNoLongerBeRead)
{
    const std::string background = Dir.File("background.bmp");
    const std::string anchor = Dir.File("anchor.bmp");
    auto meter = LoadingMeterWithImages(background, anchor);
    SaveText(background, "gone");
    fs::remove(anchor);
    TMeterProbe probe(*meter);
    EXPECT_NO_THROW(meter->Loaded());
    EXPECT_EQ(meter->BackGroundImg(), "");
    EXPECT_EQ(meter->AnchorImage(), "");
    EXPECT_EQ(probe.Paints(), 1);
}

}  // namespace

}  // namespace torvane
