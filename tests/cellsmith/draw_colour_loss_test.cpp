#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "cellsmith/edit/draw_tools.h"
#include "cellsmith/edit/editor.h"
#include "platform/text/headless_backend.h"
#include "platform/text/scan_codes.h"
#include "tests/cellsmith/editor_fixture.h"

namespace cellsmith {
namespace {

using platform::ScanCode;
using platform::headless::RowText;
using testing::RunEditorWith;
using testing::Script;

// Alt+C: the swatch grid's steps from the colour in hand, the background
// kept.
Script& Colour(Script& script, std::initializer_list<ScanCode> steps) {
  script.Ext(ScanCode::AltC);
  for (ScanCode step : steps) script.Ext(step);
  return script.Keys("\r\r");
}
// Yellow (14) from light grey; light red (12) from yellow, and back.
Script& Yellow(Script& script) { return Colour(script, {ScanCode::Down, ScanCode::Left}); }
Script& LightRed(Script& script) { return Colour(script, {ScanCode::Left, ScanCode::Left}); }
Script& YellowAgain(Script& script) { return Colour(script, {ScanCode::Right, ScanCode::Right}); }

bool MessageShown() { return RowText(24).find(std::string(" ") + kColourLossMessage) == 0; }

// Without iCE colour a light red fill meeting a yellow pixel in one cell
// must dim the yellow; the first time the status line says so.
TEST(ColourLoss, TheFirstDimmedColourIsSaidUntilTheNextKey) {
  Script script;
  Yellow(script).Ext(ScanCode::AltD).Keys("H").Keys("b");
  script.Ext(ScanCode::Down).Ext(ScanCode::Right).Keys(" ");  // yellow at pixel (1, 1)
  LightRed(script).Ext(ScanCode::AltD).Keys("f");
  script.Ext(ScanCode::Left);
  RunEditorWith(script);
  EXPECT_FALSE(MessageShown()) << "nothing lost yet";

  script.Keys(" ");  // the fill reaches the yellow pixel's upper half
  RunEditorWith(script);
  EXPECT_EQ(testing::DocCell(1, 0)[0], 223);
  EXPECT_EQ(testing::DocCell(1, 0)[1], 0x6C) << "light red over brown";
  EXPECT_TRUE(MessageShown()) << RowText(24);

  script.Ext(ScanCode::Right);
  RunEditorWith(script);
  EXPECT_FALSE(MessageShown());
  EXPECT_NE(RowText(24).find("File:"), std::string::npos) << "the status line is back";

  // A second loss in the same document is not said again.
  YellowAgain(script).Ext(ScanCode::AltD).Keys("b").Ext(ScanCode::Right).Keys(" ");
  RunEditorWith(script);
  ASSERT_EQ(testing::Session().foreground + testing::Session().bright, 14);
  EXPECT_EQ(testing::DocCell(2, 0)[0], 220);
  EXPECT_EQ(testing::DocCell(2, 0)[1], 0x4E) << "yellow under red dimmed to dark red";
  EXPECT_FALSE(MessageShown());
}

// Colours that fit together say nothing.
TEST(ColourLoss, APixelThatDimsNothingSaysNothing) {
  Script script;
  Yellow(script).Ext(ScanCode::AltD).Keys("H").Keys("b").Keys(" ");
  script.Ext(ScanCode::Down).Keys(" ");
  RunEditorWith(script);
  EXPECT_EQ(testing::DocCell(0, 0)[0], 219);
  EXPECT_FALSE(MessageShown());
  EXPECT_TRUE(testing::Session().statusMessage.empty());
}

}  // namespace
}  // namespace cellsmith
