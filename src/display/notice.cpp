/*
 * Paints the notice's white box into the picture's RGB rows, clipped to the picture, and queues
 * its black text for the face to draw.
 */
#include "display/notice.h"

#include <algorithm>

namespace zelko {

void DrawNotice(ViewPicture& picture, const ViewLayout& view) {
    const int left = std::max(0, view.CentreX - 120),
              right = std::min(picture.Width, view.CentreX + 120);
    const int top = std::max(0, view.CentreY - 30),
              bottom = std::min(picture.Height, view.CentreY + 30);
    // Each pixel takes three bytes; max(left, right) stops the fill running backwards when the
    // centre lies past the picture's width.
    for (int y = top; y < bottom; ++y)
        std::fill(picture.Row(y) + 3 * left, picture.Row(y) + 3 * std::max(left, right),
                  std::uint8_t{0xFF});
    DrawText text;
    text.X = view.CentreX - 75;
    text.Y = view.CentreY - 5;
    text.Text = PredictionNotice;
    text.Colour = 0;
    picture.Texts.push_back(text);
}

}  // namespace zelko
