// Composes the six built-in screens and writes them as binary screen dumps
// (TITLE.BIN, COURIER.BIN, DISTRO.BIN, ARTIST.BIN, CODER.BIN, ESSAY.BIN) into
// the directory given as the argument. Run by hand after a change here; the
// dumps can also be edited in cellsmith directly, after which they are the
// reference and this program is only where they came from.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr int kColumns = 80;
constexpr int kRows = 25;

// An attribute holds the foreground colour in its low four bits and the background in bits 4 to 6,
// so all of these are on black.
constexpr uint8_t kLabel = 0x0F;  // white on black
constexpr uint8_t kField = 0x08;  // dark grey on black
constexpr uint8_t kBlue = 0x01;
constexpr uint8_t kCyan = 0x03;
constexpr uint8_t kGrey = 0x07;
constexpr uint8_t kLightBlue = 0x09;
constexpr uint8_t kLightCyan = 0x0B;
constexpr uint8_t kDarkGrey = 0x08;

// Above 0x7F and therefore negative where char is signed; Put casts to uint8_t before storing it.
constexpr char kFieldMarker = '\xFE';
constexpr char kDot = '\xFA';

// Rows follow one another, each cell as character then attribute, without padding: 25 * 80 * 2 =
// 4000 bytes. WriteDump writes this memory directly, so the order of the dimensions is the file
// format.
struct Screen {
  uint8_t cells[kRows][kColumns][2];
};

// Each drawing function starts with this, directly or through CommonForm, because main hands it an
// uninitialised Screen. Grey on black leaves the cells blank in the sense of UsedRows.
void Clear(Screen& s) {
  for (auto& row : s.cells) {
    for (auto& cell : row) {
      cell[0] = ' ';
      cell[1] = kGrey;
    }
  }
}

// Column and row are 1-based, as the forms count them.
void Put(Screen& s, int column, int row, std::string_view text, uint8_t attr) {
  // Text is clipped, not wrapped: a character outside the screen is dropped while the column still
  // advances, so text starting at column 0 loses just its first character. A later Put replaces
  // what an earlier one left in a cell.
  for (char ch : text) {
    if (column >= 1 && column <= kColumns && row >= 1 && row <= kRows) {
      s.cells[row - 1][column - 1][0] = uint8_t(ch);
      s.cells[row - 1][column - 1][1] = attr;
    }
    ++column;
  }
}

// The count must not be negative, since the cast would turn it into a huge length.
void Run(Screen& s, int column, int row, int count, char ch, uint8_t attr) {
  Put(s, column, row, std::string(size_t(count), ch), attr);
}

void Label(Screen& s, int column, int row, std::string_view text) {
  Put(s, column, row, text, kLabel);
}

// The first marker stands where the form program places the cursor. The number of markers is only
// drawn; it does not limit the length of an answer.
void Field(Screen& s, int column, int row, int markers) {
  Run(s, column, row, markers, kFieldMarker, kField);
}

// A label with its field on the same row or at a position of its own.
void Ask(Screen& s, int labelColumn, int labelRow, std::string_view text, int fieldColumn,
         int fieldRow, int markers) {
  Label(s, labelColumn, labelRow, text);
  Field(s, fieldColumn, fieldRow, markers);
}

// Shade strip along the top or bottom edge: dense in the middle, fading out
// towards both ends.
void ShadeStrip(Screen& s, int row, char solid) {
  static constexpr char kFade[] = {'\xB0', '\xB1', '\xB2'};
  for (int column = 1; column <= kColumns; ++column) {
    // Distance to the nearer end, 0 at columns 1 and 80. Columns 1 to 3 take the three fade
    // characters outwards in, columns 80 to 78 mirror them, and the rest is solid; column 79 gives
    // min(78, 1) = 1, the middle shade.
    int edge = std::min(column - 1, kColumns - column);
    if (edge < 3) {
      Put(s, column, row, std::string_view(&kFade[edge], 1), kLightBlue);
    } else {
      Put(s, column, row, std::string_view(&solid, 1), kBlue);
    }
  }
}

// The end pieces fall on columns 2 and 79, the same cells as the side borders, so a divider has to
// be drawn after them. The line between covers columns 3 to 78.
void Divider(Screen& s, int row) {
  Put(s, 2, row, "\xC7", kLightBlue);
  Run(s, 3, row, kColumns - 4, '\xC4', kBlue);
  Put(s, kColumns - 1, row, "\xB6", kLightBlue);
}

// Title text with the lower-case letters picked out, the group's way of
// writing its words.
void Title(Screen& s, int column, int row, std::string_view text) {
  for (char ch : text) {
    // The one-character view needs no terminator. Capitals, digits and spaces all take the label
    // colour.
    Put(s, column++, row, std::string_view(&ch, 1), ch >= 'a' && ch <= 'z' ? kLightCyan : kLabel);
  }
}

// Draws from the outside in and relies on overwriting: first the edge strips and the double
// border, then the two tags and the help text over the border, last the dividers over its sides.
// The inside is left as it was, so the screen must be cleared beforehand.
void Frame(Screen& s, std::string_view tag, int firstDivider, int secondDivider) {
  ShadeStrip(s, 1, '\xDF');
  ShadeStrip(s, kRows, '\xDC');
  Put(s, 2, 2, "\xC9", kLightBlue);
  Run(s, 3, 2, kColumns - 4, '\xCD', kLightBlue);
  Put(s, kColumns - 1, 2, "\xBB", kLightBlue);
  for (int row = 3; row <= 23; ++row) {
    Put(s, 1, row, "\xB0", kBlue);
    Put(s, 2, row, "\xBA", kLightBlue);
    Put(s, kColumns - 1, row, "\xBA", kLightBlue);
    Put(s, kColumns, row, "\xB0", kBlue);
  }
  Put(s, 2, 24, "\xC8", kLightBlue);
  Run(s, 3, 24, kColumns - 4, '\xCD', kLightBlue);
  Put(s, kColumns - 1, 24, "\xBC", kLightBlue);
  Put(s, 6, 2, "\xB5 ", kLightBlue);
  Title(s, 8, 2, "ZuM");
  Put(s, 11, 2, " \xC6", kLightBlue);
  // The tag is aligned to the right and ends at column 75 whatever its length. "ESSAY" has 5
  // letters: the left bracket starts at 80 - 6 - 5 = 69, the text at 71, and the right bracket
  // takes columns 76 and 77.
  Put(s, kColumns - 6 - int(tag.size()), 2, "\xB5 ", kLightBlue);
  Title(s, kColumns - 4 - int(tag.size()), 2, tag);
  Put(s, kColumns - 4, 2, " \xC6", kLightBlue);
  std::string_view help = " Enter ends an answer \xFA Esc clears it ";
  // Centred: 38 characters start at (80 - 38) / 2 + 1 = 22 and end at 59, with the brackets at 21
  // and 60.
  int helpColumn = (kColumns - int(help.size())) / 2 + 1;
  Put(s, helpColumn - 1, 24, "\xB5", kLightBlue);
  Put(s, helpColumn, 24, help, kGrey);
  Put(s, helpColumn + int(help.size()), 24, "\xC6", kLightBlue);
  Divider(s, firstDivider);
  Divider(s, secondDivider);
}

void FormTitle(Screen& s, int column, std::string_view title) {
  // The ornament begins eight columns before the title, so a title column below 9 would lose part
  // of it to the clipping in Put.
  Put(s, column - 8, 4, "\xC4\xC4\xCD\xCD\xCD\xF0 ", kCyan);
  Title(s, column, 4, title);
  Put(s, column + int(title.size()) + 1, 4, "\xF0\xCD\xCD\xCD\xC4\xC4", kCyan);
}

// Rows 6 to 15 between the dividers hold the common questions, and the type's own start at row 17.
// Since this clears the screen, it has to run before anything else is drawn on the form. The field
// positions repeat those in the table of common questions, so moving a field means changing both;
// the label wording may differ, as nothing compares it.
void CommonForm(Screen& s, int titleColumn, std::string_view title) {
  Clear(s);
  Frame(s, "APPLiCATiON", 5, 16);
  FormTitle(s, titleColumn, title);
  Ask(s, 7, 6, "Handle:", 15, 6, 22);
  Ask(s, 7, 7, "Two-letter abbreviation:", 32, 7, 2);
  Ask(s, 7, 8, "Old handle:", 19, 8, 18);
  Ask(s, 7, 9, "Real name:", 18, 9, 19);
  Ask(s, 7, 10, "Voice phone #:", 22, 10, 15);
  Ask(s, 7, 11, "Data phone #:", 21, 11, 16);
  Ask(s, 7, 12, "City/state:", 19, 12, 18);
  Ask(s, 7, 13, "Country:", 16, 13, 21);
  // The label stands on row 14 and its field on row 15; 28 markers from column 9 end at 36, clear
  // of the right half that starts at 40.
  Ask(s, 7, 14, "Internet address:", 9, 15, 28);
  Ask(s, 40, 6, "Age:", 45, 6, 2);
  Ask(s, 40, 7, "Years BBS'ing:", 55, 7, 2);
  Ask(s, 40, 8, "Years computing:", 57, 8, 2);
  Ask(s, 40, 9, "Computer type:", 55, 9, 20);
  Ask(s, 40, 10, "Modem type:", 52, 10, 23);
  Ask(s, 40, 11, "National groups you have been in:", 42, 12, 33);
  Ask(s, 40, 13, "Present affiliations:", 42, 14, 33);
}

void CourierForm(Screen& s) {
  // The title columns are worked out by hand for each length: 19 letters from 31, 18 from 32 and
  // 17 from 33 all end at column 49.
  CommonForm(s, 31, "COURiER APPLiCATiON");
  Ask(s, 7, 17, "Do you pay for long-distance phone calls?", 49, 17, 3);
  Ask(s, 7, 18, "Will you be able to call out at least four times per week?", 66, 18, 3);
  Label(s, 7, 19, "List the 3 best boards you have access to:");
  static constexpr std::string_view kHeads[] = {"name", "number", "NUP"};
  static constexpr int kHeadColumns[] = {16, 38, 56};
  for (int i = 0; i < 3; ++i) {
    // Each head is set between two dots: for "name" the dots are at columns 16 and 21 and the text
    // at 17 to 20.
    Put(s, kHeadColumns[i], 20, std::string_view(&kDot, 1), kCyan);
    Label(s, kHeadColumns[i] + 1, 20, kHeads[i]);
    Put(s, kHeadColumns[i] + 1 + int(kHeads[i].size()), 20, std::string_view(&kDot, 1), kCyan);
  }
  for (int i = 0; i < 3; ++i) {
    // The final 0 is needed because the conversion to string_view looks for the end of the text.
    // One digit is enough for three rows.
    char number[3] = {char('1' + i), '.', 0};
    Label(s, 10, 21 + i, number);
    // Rows 21 to 23 at column 13 are where the three answers of this one question are read.
    Field(s, 13, 21 + i, 62);
  }
}

void DistroForm(Screen& s) {
  CommonForm(s, 32, "DiSTRO APPLiCATiON");
  Label(s, 7, 17, "Your BBS info:");
  Ask(s, 9, 18, "NUP:", 14, 18, 23);
  Ask(s, 9, 19, "Number of nodes:", 26, 19, 2);
  Ask(s, 40, 18, "Storage (megs):", 56, 18, 5);
  Ask(s, 40, 19, "BBS software:", 54, 19, 21);
  Ask(s, 7, 21, "Other groups you are a distro site for:", 9, 22, 66);
}

void ArtistForm(Screen& s) {
  CommonForm(s, 32, "ARTiST APPLiCATiON");
  Ask(s, 7, 17, "Graphics card:", 22, 17, 15);
  Ask(s, 7, 18, "Longest ANSi (bytes):", 29, 18, 8);
  Ask(s, 7, 19, "Longest ANSi (lines):", 29, 19, 8);
  Ask(s, 7, 20, "Can you do VGA?", 23, 20, 3);
  Ask(s, 40, 17, "Sound card:", 52, 17, 23);
  Ask(s, 40, 18, "Do you track?", 54, 18, 3);
  Ask(s, 40, 19, "Tracking experience (MOD, S3M, etc):", 42, 20, 33);
  Ask(s, 7, 22, "Prefered subject:", 25, 22, 50);
}

void CoderForm(Screen& s) {
  CommonForm(s, 33, "CODER APPLiCATiON");
  Ask(s, 7, 17, "Programming languages you are fluent in:", 9, 18, 66);
  Ask(s, 7, 19, "How many loaders have you coded?", 40, 19, 3);
  Ask(s, 7, 20, "How small can you crunch a loader? (bytes):", 51, 20, 6);
  Ask(s, 7, 21, "How long do you usually spend on one loader?", 52, 21, 23);
  // Row 23 is the last one inside the frame, so this form has no room for another line below.
  Ask(s, 7, 22, "Types of effects you can code (scroll, music, cycle, fading, etc):", 9, 23, 66);
}

void EssayScreen(Screen& s) {
  Clear(s);
  // The dividers at rows 7 and 18 enclose the ten essay lines on rows 8 to 17.
  Frame(s, "ESSAY", 7, 18);
  Label(s, 8, 4, "Ok, now tell us a little bit about yourself.  Explain why you want");
  Label(s, 8, 5, "to join ZuM, what you expect out of the group, and what you can");
  Label(s, 8, 6, "contribute.  You have 10 lines.");
  for (int line = 1; line <= 10; ++line) {
    std::string number = std::to_string(line) + ".";
    // The two-digit number starts one column further left, so that all the full stops line up in
    // column 10.
    Put(s, line < 10 ? 9 : 8, 7 + line, number, kDarkGrey);
    // Column 12 and rows 8 to 17 are also fixed in AskEssay, and the two must change together.
    Field(s, 12, 7 + line, 62);
  }
  Label(s, 8, 19, "Once this is done, your info will be saved to a file called");
  // The name described here is put together in AskEssay from the same prefix and suffix.
  Label(s, 8, 20, "ZUMxxAPP.TXT, where xx is the 2-letter designation you gave earlier.");
  Label(s, 8, 21, "Pack it into an archive with several examples of your work (artists");
  Label(s, 8, 22, "and coders), then upload it to one of our sites or to the incoming");
  Label(s, 8, 23, "directory of ftp.zum.example.org (/pub/zum/incoming).");
}

// The logo, one mask row a screen row; '#' is a solid block.
constexpr const char* kLogo[] = {
    "##############                 ####       ####",
    "##############                 #####     #####",
    "        #####    ###     ###   ### ##   ## ###",
    "     #####       ###     ###   ###  ## ##  ###",
    "  #####          ###     ###   ###   ###   ###",
    "##############   ####   ####   ###    #    ###",
    "##############    #########    ###         ###",
};
// Top to bottom: white fading through cyan into blue.
constexpr uint8_t kLogoColours[] = {0x0F, 0x0F, 0x0B, 0x0B, 0x03, 0x09, 0x01};

void TitleScreen(Screen& s) {
  Clear(s);
  ShadeStrip(s, 1, '\xDF');
  constexpr int kLogoTop = 3;
  // The first mask row sets the width for all of them, so each row has to be padded to the same
  // length.
  int width = int(std::strlen(kLogo[0]));
  int left = (kColumns - width) / 2 + 1;
  int rows = int(std::size(kLogo));
  // Positions outside the mask count as empty, which lets the loops below look one row and one
  // column beyond it on either side.
  auto solid = [&](int r, int c) {
    return r >= 0 && r < rows && c >= 0 && c < width && kLogo[r][c] == '#';
  };
  // Both loops run one step past the mask to leave room for the shadow of the last row and column.
  // A solid cell is drawn as a block; an empty one becomes shadow when its upper left neighbour is
  // solid, so the shadow never covers the logo. The colour table is read only for solid cells,
  // which keeps r within its seven entries.
  for (int r = 0; r <= rows; ++r) {
    for (int c = 0; c <= width; ++c) {
      if (solid(r, c)) {
        Put(s, left + c, kLogoTop + r, "\xDB", kLogoColours[r]);
      } else if (solid(r - 1, c - 1)) {
        Put(s, left + c, kLogoTop + r, "\xB1", kDarkGrey);  // drop shadow
      }
    }
  }
  static constexpr int kStars[][2] = {{9, 4}, {13, 8}, {70, 3}, {66, 9}, {5, 11}, {75, 6}};
  for (const auto& star : kStars) Put(s, star[0], star[1], "\xF9", kDarkGrey);
  // This and the next line replace two of the stars just drawn, at the same cells.
  Put(s, 9, 4, "\xFA", kCyan);
  Put(s, 70, 3, "*", kLightBlue);

  // The space after each escape also ends it: a letter such as a, c or d directly behind would be
  // read as another hex digit.
  std::string_view tagline =
      "\xFA\xFA\xFA  a r t   \xFA   c o d e   \xFA   d i s t r o  \xFA\xFA\xFA";
  Put(s, (kColumns - int(tagline.size())) / 2 + 1, 12, tagline, kCyan);

  std::string_view name = "ZuM MEMBERSHiP APPLiCATiON FORM";
  // Two border cells and three blanks on each side of the name make the 8. With 31 letters the box
  // is 39 wide, from column 21 to 59, and the name starts at 25.
  int boxWidth = int(name.size()) + 8;
  int boxLeft = (kColumns - boxWidth) / 2 + 1;
  Put(s, boxLeft, 14, "\xDA", kLightBlue);
  Run(s, boxLeft + 1, 14, boxWidth - 2, '\xC4', kLightBlue);
  Put(s, boxLeft + boxWidth - 1, 14, "\xBF", kLightBlue);
  Put(s, boxLeft, 15, "\xB3", kLightBlue);
  Title(s, boxLeft + 4, 15, name);
  Put(s, boxLeft + boxWidth - 1, 15, "\xB3", kLightBlue);
  Put(s, boxLeft, 16, "\xC0", kLightBlue);
  Run(s, boxLeft + 1, 16, boxWidth - 2, '\xC4', kLightBlue);
  Put(s, boxLeft + boxWidth - 1, 16, "\xD9", kLightBlue);

  std::string_view help = "arrows choose \xFA Enter applies \xFA Esc leaves";
  Put(s, (kColumns - int(help.size())) / 2 + 1, 18, help, kGrey);
}

// A cell counts as used unless it is a space or 0 on black, the rule by
// which a binary dump ends at its last used line.
int UsedRows(const Screen& s) {
  // Searches upwards from the bottom, so the first used cell found gives the answer; an entirely
  // blank screen gives 0.
  for (int row = kRows; row > 0; --row) {
    for (const auto& cell : s.cells[row - 1]) {
      // The foreground colour is ignored because a blank shows none of it, whereas a space on a
      // coloured background is visible and counts as used.
      bool blank = (cell[0] == ' ' || cell[0] == 0) && (cell[1] & 0x70) == 0;
      if (!blank) return row;
    }
  }
  return 0;
}

bool WriteDump(const std::string& directory, const char* name, const Screen& s) {
  std::string path = directory + "/" + name;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  // The title screen ends with its help text on row 18 and takes 18 * 160 = 2880 bytes; the framed
  // screens reach row 25 and take all 4000.
  size_t bytes = size_t(UsedRows(s)) * kColumns * 2;
  bool ok = std::fwrite(s.cells, 1, bytes, file) == bytes;
  // The close comes first in the condition so that it also happens after a short write. Its result
  // matters, because buffered data may fail to reach the disk only then.
  return std::fclose(file) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_screens <directory>\n");
    return 2;
  }
  struct Image {
    const char* name;
    void (*draw)(Screen&);
  };
  static constexpr Image kImages[] = {
      {"TITLE.BIN", TitleScreen}, {"COURIER.BIN", CourierForm}, {"DISTRO.BIN", DistroForm},
      {"ARTIST.BIN", ArtistForm}, {"CODER.BIN", CoderForm},     {"ESSAY.BIN", EssayScreen},
  };
  // Stops at the first dump that cannot be written, leaving those already written in place. The
  // exit code is then 1, against 2 for a wrong call.
  for (const Image& image : kImages) {
    Screen screen;
    image.draw(screen);
    if (!WriteDump(argv[1], image.name, screen)) {
      std::fprintf(stderr, "make_screens: cannot write %s\n", image.name);
      return 1;
    }
  }
  return 0;
}
