/*
 * Writes the voltage dump as text: a header with the grid sizes, the coordinate conversions and
 * the quoted loops, then one line of core potentials and one of apron potentials. DumpWriter
 * collects text and hands it to FileWriter in pieces of at least FlushSize bytes, except the last.
 * Write errors surface only through FileWriter::Finish at the end. The header is flushed before
 * the arrays are checked against their sizes, so released grids still leave a header on disk
 * before the range error.
 */
#include "estatic/voltage_dump.h"

#include <string_view>

#include "core/range_error.h"
#include "support/file_write.h"
#include "support/number_text.h"

namespace zelko {

namespace {

constexpr std::string_view LineEnd = "\r\n";
// One mebibyte; the buffer reserves 64 bytes beyond this for the piece that crosses the threshold.
constexpr std::size_t FlushSize = 1 << 20;

// The header quotes the loops that write the data lines, padded as readers
// of the format expect them.
constexpr std::string_view CodeLines[] = {
    "The data is written by the following code:              ",
    "  for cY:=0 to Chei-1 do for cX:=0 to Cwid-1 do begin   ",
    "      str(Cvolts[cY*Cwid+cX]:12:10,temp);                 ",
    "      write(fv1,temp,' ') end;                          ",
    "  writeln(fv1);   {CR/LF}                               ",
    "  for aY:=0 to Ahei-1 do for aX:=0 to Awid-1 do begin   ",
    "      str(Avolts[aY*Awid+aX]:12:10,temp);                 ",
    "      write(fv1,temp,' ') end;                          ",
    "  writeln(fv1);   {CR/LF}                               ",
    "  CloseFile(fv1)                                        ",
};
static_assert(CodeLines[0].size() == 56 && CodeLines[2].size() == 58 && CodeLines[6].size() == 58 &&
              CodeLines[9].size() == 56);

// Collects text and writes it in large pieces; the file remembers a failed write.
class DumpWriter {
public:
    explicit DumpWriter(FileWriter& file) : file_(file) { buffer_.reserve(FlushSize + 64); }

    void Text(std::string_view text) {
        buffer_.append(text);
        // Flushing at the threshold rather than per call keeps file writes large.
        if (buffer_.size() >= FlushSize) Flush();
    }
    void Line(std::string_view text) {
        Text(text);
        Text(LineEnd);
    }
    void Flush() {
        file_.Write(buffer_);
        buffer_.clear();
    }

private:
    FileWriter& file_;
    std::string buffer_;
};

// One line of the header's sizes, "3 = Cwid.  Cwid is the width of the
// core" and a full stop: a grid size named, then explained.
void SizeLine(DumpWriter& out, int value, std::string_view name, std::string_view extent,
              std::string_view grid) {
    // For example, value 3, name Cwid, extent width and grid core give "3 = Cwid.  Cwid is the
    // width of the core."
    std::string line = IntText(value) + " = ";
    line.append(name).append(".  ").append(name).append(" is the ");
    line.append(extent).append(" of the ").append(grid).append(".");
    out.Line(line);
}

void WriteHeader(DumpWriter& out, const EstaticGrids& g) {
    SizeLine(out, g.Cwid, "Cwid", "width", "core");
    SizeLine(out, g.Chei, "Chei", "height", "core");
    SizeLine(out, g.Awid, "Awid", "width", "apron");
    SizeLine(out, g.Ahei, "Ahei", "height", "apron");
    out.Line(IntText(g.AtoCX) + " = AtoCX.  To convert aX to cX:  cX:=(aX shl 3)+AtoCX");
    out.Line(IntText(g.AtoCY) + " = AtoCY.  To convert aY to cY:  cY:=(aY shl 3)+AtoCY");
    out.Line(IntText(g.CtoAX) + " = CtoAX.  To convert cX to aX:  aX:=(cX+CtoAX) shr 3");
    out.Line(IntText(g.CtoAY) + " = CtoAY.  To convert cY to aY:  aY:=(cY+CtoAY) shr 3");
    out.Line(IntText(g.UtoCX) + " = UtoCX.  To convert uX to cX:  cX:=uX+UtoCX");
    out.Line(IntText(g.UtoCY) + " = UtoCY.  To convert uY to cY:  cY:=uY+UtoCY");
    out.Line(IntText(g.CtoUX) + " = CtoUX.  To convert cX to uX:  uX:=cX+CtoUX");
    out.Line(IntText(g.CtoUY) + " = CtoUY.  To convert cY to uY:  uY:=cY+CtoUY");
    for (std::string_view line : CodeLines) out.Line(line);
    // An empty line, only CR LF, closes the header before the data lines.
    out.Line("");
}

// One data line: width * height values, row after row, each followed by a space.
void WriteValues(DumpWriter& out, const LargeArray<double>& v, int width, int height) {
    // The product is taken in size_t so large grids cannot overflow int.
    const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    for (std::size_t i = 0; i < n; ++i) {
        // A width of 12 with 10 decimals, matching the str(...:12:10) quoted in the header.
        out.Text(FixedText(v[i], 12, 10));
        out.Text(" ");
    }
    // Every value, including the last, is followed by a space, so each data line ends in " \r\n".
    out.Text(LineEnd);
}

}  // namespace

std::string VoltageDumpPath(const std::string& folder, const std::string& name) {
    return folder + name + " Cvolts.txt";
}

bool WriteVoltageDump(const std::string& path, const EstaticGrids& g, std::string* why) {
    FileWriter file(path, WriteMode::Replace);
    DumpWriter out(file);
    WriteHeader(out, g);
    // The header goes to the file before the size check, so it is written even when the check
    // fails.
    out.Flush();
    const auto coreNodes = static_cast<std::size_t>(g.Cwid) * static_cast<std::size_t>(g.Chei);
    const auto apronNodes = static_cast<std::size_t>(g.Awid) * static_cast<std::size_t>(g.Ahei);
    // Released grids: the header stands, the data cannot follow.
    if (g.Cvolts.size() < coreNodes || g.Avolts.size() < apronNodes) {
        // The file is finished before the error is raised; its own failure text is not kept here.
        file.Finish();
        // When both arrays are short, Cvolts is reported first.
        if (g.Cvolts.size() < coreNodes)
            ThrowRangeError("Cvolts", static_cast<std::ptrdiff_t>(g.Cvolts.size()),
                            g.Cvolts.size());
        ThrowRangeError("Avolts", static_cast<std::ptrdiff_t>(g.Avolts.size()), g.Avolts.size());
    }
    WriteValues(out, g.Cvolts, g.Cwid, g.Chei);
    WriteValues(out, g.Avolts, g.Awid, g.Ahei);
    out.Flush();
    // An empty text from Finish means success; `why` receives it either way, empty on success.
    const std::string failure = file.Finish();
    if (why != nullptr) *why = failure;
    return failure.empty();
}

}  // namespace zelko
