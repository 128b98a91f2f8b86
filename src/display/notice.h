#pragma once
// The notice a failed field prediction puts over the view for a few seconds.
#include "core/view_picture.h"
#include "display/view_layout.h"

namespace zelko {

constexpr int NoticeLifetimeSeconds = 2;
inline constexpr const char* PredictionNotice = "Prediction failed, will be skipped.";

// The notice is still shown at `elapsedSeconds` when it was raised at
// `noticeSecond`: until more than two seconds have passed.
constexpr bool NoticeStillShown(int elapsedSeconds, int noticeSecond) {
    return elapsedSeconds <= noticeSecond + NoticeLifetimeSeconds;
}

// A white box of 240 x 60 window pixels at the view's centre, with the
// notice's text in black for the face to write.
void DrawNotice(ViewPicture& picture, const ViewLayout& view);

}  // namespace zelko
