// A whole series read from a stream: what reaches the frames, and the line a fault is
// named by.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "tools/meter-render/series_reader.h"

namespace torvane {

namespace {

// A stream over a text, closed with the object.
class TTextStream {
public:
    explicit TTextStream(const std::string& text) : FFile(fmemopen(const_cast<char*>(text.data()), text.size(), "r")) {}
    ~TTextStream() { std::fclose(FFile); }
    std::FILE* Get() const { return FFile; }

private:
    std::FILE* FFile;
};

std::string Samples(const std::string& text)
{
    const std::string input = text.empty() ? std::string(" ") : text;  // fmemopen needs a byte
    TTextStream stream(input);
    TSeriesReader reader(stream.Get());
    std::string got;
    try {
        TSeriesSample s;
        while (reader.NextSample(s))
            got += std::to_string(reader.LineNumber()) + ":" + std::to_string(static_cast<int>(s.Time)) + "/" +
                   std::to_string(static_cast<int>(s.Value)) + (s.ValueSec ? "/sec" : "") + " ";
    } catch (const ESeriesInput& error) {
        got += error.Message();
    }
    return got;
}

struct ReaderCase {
    const char* name;
    std::string text;
    std::string expected;  // line:time/value of each sample, then the error if any
};

void PrintTo(const ReaderCase& c, std::ostream* os) { *os << c.name; }

class SeriesReading : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(SeriesReading, YieldsSamplesInOrderOrNamesTheLine) { EXPECT_EQ(Samples(GetParam().text), GetParam().expected); }

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, SeriesReading,
    ::testing::Values(
        ReaderCase{"Good", "0 1\n1 2\n2 3 4\n", "1:0/1 2:1/2 3:2/3/sec "},
        ReaderCase{"NoFinalNewline", "0 1\n1 2", "1:0/1 2:1/2 "},
        ReaderCase{"Empty", "", ""},
        ReaderCase{"HeaderAfterComments", "# log\n\ntime,value\n0,1\n", "4:0/1 "},
        ReaderCase{"SecondHeaderRefused", "time value\nspeed x\n",
                   "series line 2: the time 'speed' is not a number"},
        ReaderCase{"HeaderAfterDataRefused", "0 1\ntime value\n", "1:0/1 series line 2: the time 'time' is not a number"},
        ReaderCase{"EqualTimes", "1 1\n1 2\n", "1:1/1 2:1/2 "},
        ReaderCase{"TimesBackwards", "0 1\n2 2\n\n# note\n1 3\n",
                   "1:0/1 2:2/2 series line 5: the time 1 is earlier than the time 2 before it"},
        ReaderCase{"BadLineNumberCountsBlankLines", "\n\n0 1\nx\n",
                   "3:0/1 series line 4: expected TIME VALUE [VALUE_SEC], found 1 field"},
        ReaderCase{"LineTooLong", "0 1\n" + std::string(MaxSeriesLineLength + 1, ' ') + "\n",
                   "1:0/1 series line 2: the line is longer than 65536 bytes"},
        ReaderCase{"ByteOrderMarkBeforeTheHeader", "\xEF\xBB\xBFtime,value\n0,1\n", "2:0/1 "},
        ReaderCase{"ByteOrderMarkBeforeASample", "\xEF\xBB\xBF" "5 1\n", "1:5/1 "},
        ReaderCase{"ByteOrderMarkOnlyFirst", "0 1\n\xEF\xBB\xBF" "1 2\n",
                   "1:0/1 series line 2: the time '\xEF\xBB\xBF" "1' is not a number"},
        ReaderCase{"LongestLineTaken", std::string(MaxSeriesLineLength - 3, ' ') + "0 1\n", "1:0/1 "}),
    [](const ::testing::TestParamInfo<ReaderCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(SeriesAssignments, SkipCommentsAndBlanksAndKeepLineNumbers)
{
    const std::string text = "Value=1\n\n  # comment\n\tCaption='a b'  \r\n";
    TTextStream stream(text);
    TSeriesReader reader(stream.Get());
    std::vector<std::string> got;
    std::string line;
    while (reader.NextAssignment(line))
        got.push_back(std::to_string(reader.LineNumber()) + " " + line);
    EXPECT_EQ(got, (std::vector<std::string>{"1 Value=1", "4 Caption='a b'"}));
}

}  // namespace

}  // namespace torvane
