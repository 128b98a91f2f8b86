/*
 * Turns a draw list's texts into lines: texts are sorted by Y, then X, and texts with the same Y
 * join one row, separated by a bar.
 */
#include "core/draw_list_text.h"

#include <algorithm>

namespace zelko {

std::vector<std::string> TextRows(const DrawList& list) {
    std::vector<const DrawText*> texts;
    for (const DrawText& t : list.Texts) texts.push_back(&t);
    // A stable sort, so texts at the same point keep their list order.
    std::stable_sort(texts.begin(), texts.end(), [](const DrawText* a, const DrawText* b) {
        return a->Y != b->Y ? a->Y < b->Y : a->X < b->X;
    });
    std::vector<std::string> rows;
    int rowY = 0;
    for (const DrawText* t : texts) {
        if (rows.empty() || t->Y != rowY) {
            rows.emplace_back();
            rowY = t->Y;
        } else {
            rows.back() += "   |   ";
        }
        rows.back() += t->Text;
    }
    return rows;
}

}  // namespace zelko
