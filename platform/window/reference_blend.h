#pragma once
#include <cstdint>

#include "platform/text/reference_image.h"

namespace platform::window {

// The text mode's picture of a frame: `colours` holds each pixel's colour
// number and `argb` the colour drawn for it, `width` pixels a line, `rows`
// cell rows of 16 pixel lines; `cells` is the frame's screen memory,
// `columns` cells a row. Where a cell of the placement's area is see-through,
// its pixels of colour 0 (the blank's background) take the reference
// picture's pixel under them, mixed in at the placement's strength.
void BlendReference(const ReferencePicture& picture, const ReferencePlacement& placement,
                    const uint8_t* cells, int columns, int rows, const uint8_t* colours,
                    uint32_t* argb, int width);

}  // namespace platform::window
