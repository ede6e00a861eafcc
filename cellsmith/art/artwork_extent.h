#pragma once
#include <cstdint>

#include "cellsmith/art/canvas.h"

namespace cellsmith {

// A cell is used unless it holds a space or character 0 on a black
// background; foreground, bright and blink never make a cell used.
bool IsUsedCell(const Canvas& canvas, int column, int line);

// Rightmost used column of a canvas line, or -1 when the line has none.
int16_t LastUsedColumn(const Canvas& canvas, int16_t line);

// Highest canvas line with a used cell, or -1 when the canvas is blank.
int16_t LastUsedLine(const Canvas& canvas);

// Before a save and after a load: attribute 0 becomes a light grey space,
// then character 0 becomes a space, on lines 0 to LastUsedLine().
void NormalizeCells(Canvas& canvas);

// After a load: the canvas as tall as its art, and never shorter than a new
// canvas, so that there is room to draw below short art.
void FitCanvasToArt(Canvas& canvas);

}  // namespace cellsmith
