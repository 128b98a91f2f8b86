#include "results/record_format.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <future>
#include <set>

#include "common/temp_folder.h"
#include "results/record_file.h"

namespace zelko {
namespace {

// The cells of a CSV row without quoted commas, line end dropped.
std::vector<std::string> Cells(std::string row) {
    if (!row.empty() && row.back() == '\n') row.pop_back();
    std::vector<std::string> cells(1);
    for (char ch : row) {
        if (ch == ',')
            cells.emplace_back();
        else
            cells.back() += ch;
    }
    return cells;
}

// The field names, in order, as the header row gives them.
std::vector<std::string> FieldNames() {
    return Cells(CsvHeader());
}

std::size_t FieldIndex(const std::string& name) {
    const std::vector<std::string> names = FieldNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return i;
    ADD_FAILURE() << "no field " << name;
    return 0;
}

SolveRecord CapacitanceOnly() {
    SolveRecord r;
    r.Name = "pair";
    r.MapKind = 2;
    r.FrequencyHz = 1e6;
    r.ConductorPixels = 120;
    r.Halves.C = 100e-12;
    r.Halves.Gp = 0.0;
    r.Halves.DielectricVF = 1;
    r.Answer = AnswerOf(r.Halves);
    r.FloatVolts = std::vector<double>{0.5, -0.25};
    return r;
}

TEST(RecordFormatTest, FieldNamesCarryTheirUnitsAndAreUnique) {
    const std::vector<std::string> names = FieldNames();
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    for (const char* name :
         {"C_F_per_m", "L_H_per_m", "Rs_ohm_per_m", "Gp_S_per_m", "freq_Hz", "pixel_width_m",
          "Zo_ohm", "vf", "eps_eff", "alpha_c_dB_per_m", "alpha_d_dB_per_m", "alpha_dB_per_m",
          "ground_return_share", "float_V", "ended"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

TEST(RecordFormatTest, CsvRowHasACellPerFieldEmptyWhereNotComputed) {
    const SolveRecord r = CapacitanceOnly();
    const std::vector<std::string> cells = Cells(CsvRow(r));
    ASSERT_EQ(cells.size(), FieldNames().size());
    EXPECT_EQ(cells[FieldIndex("name")], "pair");
    EXPECT_EQ(cells[FieldIndex("map_kind")], "coaxial");
    EXPECT_EQ(std::stod(cells[FieldIndex("C_F_per_m")]), 100e-12);
    EXPECT_EQ(cells[FieldIndex("Gp_S_per_m")], "0");
    EXPECT_EQ(cells[FieldIndex("L_H_per_m")], "");
    EXPECT_EQ(cells[FieldIndex("vf")], "");
    EXPECT_EQ(cells[FieldIndex("float_V")], "0.5;-0.25");
    EXPECT_EQ(cells[FieldIndex("Zo_from")], "C and the dielectric's vf");
    EXPECT_EQ(cells[FieldIndex("ended")], "solved");
}

TEST(RecordFormatTest, TextsAreQuotedOrEscaped) {
    SolveRecord r = CapacitanceOnly();
    r.Name = "a,\"b\"\\c\n";
    const std::string csv = "\"a,\"\"b\"\"\\c\n\",";
    EXPECT_EQ(CsvRow(r).substr(0, csv.size()), csv);
    const std::string json = "{\"name\": \"a,\\\"b\\\"\\\\c\\u000a\", ";
    EXPECT_EQ(JsonLine(r).substr(0, json.size()), json);
}

TEST(RecordFormatTest, JsonLineHoldsNullsNumbersAndLists) {
    SolveRecord r = CapacitanceOnly();
    r.Halves.Gp = std::nan("");  // a number no file can carry
    const std::string line = JsonLine(r);
    EXPECT_EQ(line.back(), '\n');
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1);
    EXPECT_NE(line.find("\"L_H_per_m\": null"), std::string::npos) << line;
    EXPECT_NE(line.find("\"Gp_S_per_m\": null"), std::string::npos) << line;
    EXPECT_NE(line.find("\"C_F_per_m\": 1e-10"), std::string::npos) << line;
    EXPECT_NE(line.find("\"float_V\": [0.5, -0.25]"), std::string::npos) << line;
    EXPECT_NE(line.find("\"conductor_pixels\": 120"), std::string::npos) << line;
}

TEST(RecordFileTest, FormFollowsTheExtension) {
    EXPECT_EQ(RecordFormOf("runs/a.csv"), RecordForm::Csv);
    EXPECT_EQ(RecordFormOf("A.CSV"), RecordForm::Csv);
    EXPECT_EQ(RecordFormOf("a.jsonl"), RecordForm::JsonLines);
    for (const char* other : {"a.json", "a.txt", "csv", "a.csv.bak", ""})
        EXPECT_FALSE(RecordFormOf(other)) << other;
}

TEST(RecordFileTest, AppendingKeepsOneHeader) {
    test::TempFolder folder;
    const SolveRecord r = CapacitanceOnly();
    const std::string csv = folder.PathOf("runs.csv");
    ASSERT_TRUE(CanAppendTo(csv));  // creates it empty
    ASSERT_TRUE(AppendRecord(csv, RecordForm::Csv, r));
    ASSERT_TRUE(AppendRecord(csv, RecordForm::Csv, r));
    EXPECT_EQ(folder.Read("runs.csv"), CsvHeader() + CsvRow(r) + CsvRow(r));

    const std::string jsonl = folder.PathOf("runs.jsonl");
    folder.Write("runs.jsonl", JsonLine(r));
    ASSERT_TRUE(AppendRecord(jsonl, RecordForm::JsonLines, r));
    EXPECT_EQ(folder.Read("runs.jsonl"), JsonLine(r) + JsonLine(r));

    EXPECT_FALSE(CanAppendTo(folder.Dir()));
    EXPECT_FALSE(AppendRecord(folder.PathOf("none/runs.csv"), RecordForm::Csv, r));
}

// Text that is not UTF-8 (a name typed in a script saved as Latin-1) would
// make a JSON line no reader accepts and a CSV cell a UTF-8 reader refuses:
// each broken sequence becomes one U+FFFD, as a UTF-8 decoder replacing
// errors reads it, in both forms.
TEST(RecordFormatRobustness, TextThatIsNotUtf8BecomesTheReplacementCharacter) {
    struct Case {
        const char* Name;
        std::string Text;
        std::string Json;  // the name as the JSON line writes it
        std::string Csv;   // the name's cell
    };
    const std::string fffd = "\xEF\xBF\xBD";
    const Case cases[] = {
        {"Latin-1 letter", "caf\xE9", "caf\\ufffd", "caf" + fffd},
        {"sequence cut short", "x\xE2\x82y", "x\\ufffdy", "x" + fffd + "y"},
        {"overlong slash", "\xC0\xAF", "\\ufffd\\ufffd", fffd + fffd},
        {"surrogate half", "\xED\xA0\x80", "\\ufffd\\ufffd\\ufffd", fffd + fffd + fffd},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\\ufffd\\ufffd\\ufffd\\ufffd",
         fffd + fffd + fffd + fffd},
        {"lone continuation at the end", "ok\x80", "ok\\ufffd", "ok" + fffd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SolveRecord r = CapacitanceOnly();
        r.Name = c.Text;
        const std::string json = "{\"name\": \"" + c.Json + "\", ";
        EXPECT_EQ(JsonLine(r).substr(0, json.size()), json);
        EXPECT_EQ(Cells(CsvRow(r))[FieldIndex("name")], c.Csv);
    }
    // UTF-8 passes as it is.
    SolveRecord r = CapacitanceOnly();
    r.Name = "50 \xCE\xA9 \xC2\xB5m \xF0\x9F\x93\x8F";
    EXPECT_EQ(Cells(CsvRow(r))[FieldIndex("name")], r.Name);
    const std::string json = "{\"name\": \"" + r.Name + "\", ";
    EXPECT_EQ(JsonLine(r).substr(0, json.size()), json);
}

// Another run appending to the same results file holds it from its look at
// the file's size to the end of its record. An append waits for it, so that
// the header row is written once, by whichever run found the file empty,
// and no record lands inside another's.
TEST(RecordFileRobustness, AnAppendWaitsForTheRunThatHoldsTheFile) {
    struct Case {
        const char* File;
        RecordForm Form;
    };
    const Case cases[] = {{"runs.csv", RecordForm::Csv}, {"runs.jsonl", RecordForm::JsonLines}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        test::TempFolder folder;
        const std::string path = folder.PathOf(c.File);
        const bool csv = c.Form == RecordForm::Csv;
        SolveRecord mine = CapacitanceOnly();
        SolveRecord theirs = CapacitanceOnly();
        theirs.Name = "theirs";

        // The other run: it creates the file, locks it and finds it empty.
        const int other = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_GE(other, 0);
        ASSERT_EQ(flock(other, LOCK_EX), 0);
        std::future<bool> appended =
            std::async(std::launch::async, [&] { return AppendRecord(path, c.Form, mine); });
        // However long this run is let go on, it must not write while the
        // other holds the file (a guard, not a measure).
        appended.wait_for(std::chrono::seconds(1));
        const std::string text = csv ? CsvHeader() + CsvRow(theirs) : JsonLine(theirs);
        ASSERT_EQ(write(other, text.data(), text.size()), static_cast<ssize_t>(text.size()));
        flock(other, LOCK_UN);
        close(other);
        EXPECT_TRUE(appended.get());
        EXPECT_EQ(folder.Read(c.File), text + (csv ? CsvRow(mine) : JsonLine(mine)));
    }
}
}  // namespace
}  // namespace zelko
