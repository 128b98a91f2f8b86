/*
 * Composes the one-line summaries of the L and Rs and the C and Gp solves, the combined Zo and
 * velocity factor line, and the log entry. The log entry joins a local timestamp, the record's
 * latest summary and the combined line. It is appended to a file in the given folder only when the
 * solve ran long enough. Each summary is cut to SummaryCapacity characters, so a long name loses
 * its tail first.
 */
#include "results/summary.h"

#include "results/line_parameters.h"
#include "support/file_write.h"
#include "support/number_text.h"

namespace zelko {

namespace {

// Capped at 8 characters so an unexpectedly wide value cannot push the rest of the summary past
// its capacity.
std::string VfText(const ResultRecord& r) {
    return FixedText(r.DielectricVF, 5, 3).substr(0, 8);
}

}  // namespace

std::string LrsSummaryLine(const MapGrid& map, const ResultRecord& r, const std::string& name) {
    double l = r.InductanceL, vf = r.DielectricVF;
    std::string s =
        "L=" + FixedText(l * 1e6, 6, 3) + " uH, Rs=" + FixedText(r.ResistanceRs, 8, 5) + " Ohms";
    if (map.AllThree) s += ", Ignd=" + FixedText(r.GroundReturn * 100, 4, 1) + "%";
    s += ". If vf=" + VfText(r) + " then Zo=" + FixedText(ZoFromL(l, vf), 6, 1) +
         " and C=" + FixedText(PicofaradsFromL(l, vf), 6, 2) + ".  " + name;
    return s.substr(0, SummaryCapacity);
}

std::string CgpSummaryLine(const MapGrid& map, const ResultRecord& r, const std::string& name) {
    double c = r.CValue, vf = r.DielectricVF;
    std::string s = "C=" + FixedText(c * 1e12, 6, 2) + "pF, Gp=" + FixedText(r.GValue, 12, 12);
    // Floating potentials are appended from the highest palette index down to the lowest.
    for (int i = map.PalCount - 1; i >= 0; --i)
        if (map.PalCode[static_cast<std::size_t>(i)] == PixFloat)
            s += ", float=" + FixedText(map.FloatV[static_cast<std::size_t>(i)], 5, 3) + " volts";
    s += ". If vf=" + VfText(r) + " then Zo=" + FixedText(ZoFromC(c, vf), 6, 1) +
         " and L=" + FixedText(MicrohenriesFromC(c, vf), 5, 3) + " uH  " + name;
    return s.substr(0, SummaryCapacity);
}

std::string CombinedLine(const ResultRecord& r) {
    // Empty unless both halves were solved, since Zo needs both L and C.
    if (r.InductanceL == 0 || r.CValue == 0) return "";
    return "Combined: Zo=" + FixedText(ZoFromBoth(r.InductanceL, r.CValue), 6, 1) +
           ", vf=" + FixedText(LineVf(r), 5, 3);
}

std::string LogTimeText(std::time_t now) {
    std::tm local{};
    // localtime_r converts to the local time zone and is the reentrant POSIX form; tm_year counts
    // from 1900 and tm_mon from 0.
    localtime_r(&now, &local);
    return IntText(local.tm_year + 1900) + "-" + IntTextZero(local.tm_mon + 1, 2) + "-" +
           IntTextZero(local.tm_mday, 2) + " " + IntTextZero(local.tm_hour, 2) + ":" +
           IntTextZero(local.tm_min, 2) + ":" + IntTextZero(local.tm_sec, 2);
}

std::string LogResult(const std::string& folder, const ResultRecord& r, int seconds,
                      std::time_t now) {
    // An empty result here means "not due", which the caller cannot tell from "written": a run of
    // 59 seconds writes nothing and reports no problem.
    if (seconds < LogThresholdSeconds) return {};
    // Entries end in CR LF. The combined line, when present, follows as a second line of the same
    // entry.
    std::string entry = LogTimeText(now) + "  " + r.LastSummary + "\r\n";
    std::string combined = CombinedLine(r);
    if (!combined.empty()) entry += combined + "\r\n";
    return AppendToFile(folder + LogName, entry);
}

}  // namespace zelko
