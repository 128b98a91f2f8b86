#include "results/record_format.h"

#include <gtest/gtest.h>

#include <cmath>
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

std::size_t FieldIndex(const std::string& name) {
    const std::vector<std::string> names = RecordFieldNames();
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
    const std::vector<std::string> names = RecordFieldNames();
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    for (const char* name :
         {"C_F_per_m", "L_H_per_m", "Rs_ohm_per_m", "Gp_S_per_m", "freq_Hz", "pixel_width_m",
          "Zo_ohm", "vf", "eps_eff", "alpha_c_dB_per_m", "alpha_d_dB_per_m", "alpha_dB_per_m",
          "ground_return_share", "float_V", "ended"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    EXPECT_EQ(Cells(CsvHeader()), names);
}

TEST(RecordFormatTest, CsvRowHasACellPerFieldEmptyWhereNotComputed) {
    const SolveRecord r = CapacitanceOnly();
    const std::vector<std::string> cells = Cells(CsvRow(r));
    ASSERT_EQ(cells.size(), RecordFieldNames().size());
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

}  // namespace
}  // namespace zelko
