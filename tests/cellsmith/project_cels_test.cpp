#include "cellsmith/formats/project_cels.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <string>
#include <vector>

#include "cellsmith/art/document.h"
#include "cellsmith/formats/project_codec.h"
#include "cellsmith/formats/project_file.h"
#include "cellsmith/formats/project_steps.h"
#include "tests/cellsmith/format_fixtures.h"

namespace cellsmith {
namespace {

// A layer's cells: every `every`-th cell drawn (1 for all of them), the
// rest clear, the drawn ones of any character and colour.
Canvas Drawn(int columns, int lines, int every) {
  Canvas canvas = BlankCanvas(columns, lines);
  uint32_t seed = 7;
  for (size_t i = 0; i < canvas.bytes.size(); i += 2) {
    seed = seed * 1103515245u + 12345u;
    bool drawn = (i / 2) % size_t(every) == 0;
    canvas.bytes[i] = drawn ? uint8_t(1 + (seed >> 8) % 255) : 0;
    canvas.bytes[i + 1] = drawn ? uint8_t(seed >> 20) : 0;
  }
  return canvas;
}

Canvas Clear(int columns, int lines) {
  Canvas canvas = BlankCanvas(columns, lines);
  std::fill(canvas.bytes.begin(), canvas.bytes.end(), uint8_t(0));
  return canvas;
}

void Put(Canvas& canvas, int column, int line, uint8_t character, uint8_t attribute) {
  CanvasCell(canvas, column, line)[0] = character;
  CanvasCell(canvas, column, line)[1] = attribute;
}

struct CelCase {
  const char* what;
  Canvas cel;
};

std::vector<CelCase> Cels() {
  std::vector<CelCase> cases;
  cases.push_back({"all clear", Clear(80, 25)});
  cases.push_back({"all drawn, no two alike in a row", Drawn(80, 25, 1)});
  cases.push_back({"a blank canvas: one repeated cell", BlankCanvas(80, 25)});
  Canvas ends = Clear(80, 25);
  for (int line = 0; line < 25; ++line) {
    Put(ends, 0, line, 'a', 0x1F);
    Put(ends, 79, line, 'z', 0x4E);
  }
  Put(ends, 78, 3, 'y', 0x4E);  // a drawn stretch that runs over a line's end
  Put(ends, 0, 4, 'b', 0x4E);
  cases.push_back({"runs at the line ends", ends});
  Canvas lone = Clear(1, 1);
  Put(lone, 0, 0, 'x', 7);
  cases.push_back({"a single drawn cell", lone});
  cases.push_back({"a single clear cell", Clear(1, 1)});
  Canvas mixed = Drawn(80, 25, 3);
  for (int column = 10; column < 70; ++column) Put(mixed, column, 5, 0xB1, 0xB1);  // bytes alike
  for (int column = 10; column < 70; ++column) Put(mixed, column, 6, ' ', 0x17);   // bytes unlike
  Put(mixed, 0, 7, 0, 7);  // character 0 on another colour is drawn, not clear
  Put(mixed, 1, 7, 0, 7);
  cases.push_back({"repeats, pairs and drawn zeros among clear cells", mixed});
  cases.push_back({"a drawn stretch longer than a literal run", Drawn(1000, 20, 1)});
  cases.push_back(
      {"the largest size, a tenth drawn", Drawn(kMaxCanvasColumns, kMaxCanvasLines, 10)});
  return cases;
}

TEST(ProjectCels, CelsComeBackExactly) {
  for (const CelCase& c : Cels()) {
    std::vector<uint8_t> encoded = EncodeCel(c.cel);
    Canvas back;
    ASSERT_TRUE(DecodeCel(encoded.data(), encoded.size(), c.cel.columns, c.cel.lines, back))
        << c.what;
    EXPECT_EQ(back, c.cel) << c.what;
  }
}

// A reader goes through a blob a piece at a time; wherever the pieces end,
// in a header or in a run's cells, the cel comes out the same.
TEST(ProjectCels, CelsComeBackFromPiecesOfAnySize) {
  Canvas cel = Cels()[6].cel;
  std::vector<uint8_t> encoded = EncodeCel(cel);
  for (size_t piece : {size_t(1), size_t(2), size_t(3), size_t(7), size_t(64)}) {
    Canvas back;
    CelFill fill = StartCelFill(back, cel.columns, cel.lines);
    std::vector<uint8_t> held;
    for (size_t at = 0; at < encoded.size(); at += piece) {
      size_t end = std::min(encoded.size(), at + piece);
      held.insert(held.end(), encoded.begin() + long(at), encoded.begin() + long(end));
      size_t used = FillCel(fill, held.data(), held.size());
      ASSERT_NE(used, SIZE_MAX) << piece;
      held.erase(held.begin(), held.begin() + long(used));
    }
    EXPECT_TRUE(held.empty()) << piece;
    EXPECT_TRUE(CelFilled(fill)) << piece;
    EXPECT_EQ(back, cel) << piece;
  }
}

// A layer that is mostly clear costs little more than its drawn cells.
TEST(ProjectCels, ClearStretchesTakeAFewBytes) {
  EXPECT_LE(EncodeCel(Clear(kMaxCanvasColumns, kMaxCanvasLines)).size(), 5u);
  Canvas sparse = Drawn(1000, 100, 20);  // 5,000 lone drawn cells
  EXPECT_LE(EncodeCel(sparse).size(), 5000u * 4);
}

// What a blob claims is never taken on trust: runs that do not decode, or
// that reach past the cel or stop short of it, are refused.
TEST(ProjectCels, DamagedRunsAreRefused) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  // Headers: count less one shifted up by two, the kind in the low bits.
  const Case cases[] = {
      {"nothing", {}},
      {"too few cells", {(18 << 2) | 0}},
      {"a clear run past the end", {(20 << 2) | 0}},
      {"a repeat past the end", {(20 << 2) | 1, 'x', 7}},
      {"a repeat without its cell", {(19 << 2) | 1, 'x'}},
      {"cells as they are, cut short", {(1 << 2) | 2, 'x', 7, 'y'}},
      {"cells as they are, past the end", {(20 << 2) | 2, 'x', 7}},
      {"a kind that does not exist", {(19 << 2) | 3}},
      {"a header cut short", {(18 << 2) | 0, 0x80}},
      {"a header too long", {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x00}},
      {"bytes after the last cell", {(19 << 2) | 0, 0}},
      {"a huge count", {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
  };
  for (const Case& c : cases) {
    Canvas cel;
    EXPECT_FALSE(DecodeCel(c.bytes.data(), c.bytes.size(), 10, 2, cel)) << c.what;
  }
  // A run of cells as they are beyond the most one may hold, though the cel
  // has room for it.
  std::vector<uint8_t> longRun;
  uint64_t header = (uint64_t(kMostCelLiteral) << 2) | 2;
  for (; header >= 0x80; header >>= 7) longRun.push_back(uint8_t(header | 0x80));
  longRun.push_back(uint8_t(header));
  longRun.resize(longRun.size() + (kMostCelLiteral + 1) * 2, 'x');
  Canvas cel;
  EXPECT_FALSE(DecodeCel(longRun.data(), longRun.size(), int(kMostCelLiteral) + 1, 1, cel));
  std::vector<uint8_t> whole = {(19 << 2) | 0};
  EXPECT_TRUE(DecodeCel(whole.data(), whole.size(), 10, 2, cel));
}

// The check taken a piece at a time is the check of the whole.
TEST(ProjectCels, AChecksumInPiecesIsTheWholesChecksum) {
  Canvas cel = Drawn(50, 7, 1);
  for (size_t size : {size_t(0), size_t(31), size_t(32), size_t(33), cel.bytes.size()}) {
    for (size_t piece : {size_t(1), size_t(5), size_t(32), size_t(100)}) {
      ChecksumRun run = StartChecksum();
      for (size_t at = 0; at < size; at += piece) {
        AddToChecksum(run, cel.bytes.data() + at, std::min(piece, size - at));
      }
      EXPECT_EQ(EndChecksum(run), ProjectChecksum(cel.bytes.data(), size)) << size << "/" << piece;
    }
  }
}

void RunSql(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

// Every cel of a saved file re-encoded by `encode`, its checksum made to
// match, so that what is refused or read is the cells themselves.
template <typename Encode>
void RewriteCels(const std::string& path, int columns, int lines, Encode encode) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* select = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT rowid, cells FROM cels", -1, &select, nullptr),
            SQLITE_OK);
  std::vector<std::pair<int64_t, std::vector<uint8_t>>> cels;
  while (sqlite3_step(select) == SQLITE_ROW) {
    const uint8_t* bytes = static_cast<const uint8_t*>(sqlite3_column_blob(select, 1));
    std::vector<uint8_t> blob(bytes, bytes + sqlite3_column_bytes(select, 1));
    Canvas cel;
    ASSERT_TRUE(DecodeCel(blob.data(), blob.size(), columns, lines, cel));
    cels.push_back({sqlite3_column_int64(select, 0), encode(cel)});
  }
  sqlite3_finalize(select);
  ASSERT_FALSE(cels.empty());
  for (const auto& [row, blob] : cels) {
    sqlite3_stmt* update = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "UPDATE cels SET cells = ?, checksum = ? WHERE rowid = ?", -1,
                                 &update, nullptr),
              SQLITE_OK);
    sqlite3_bind_blob(update, 1, blob.data(), int(blob.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(update, 2, int64_t(ProjectChecksum(blob.data(), blob.size())));
    sqlite3_bind_int64(update, 3, row);
    EXPECT_EQ(sqlite3_step(update), SQLITE_DONE);
    sqlite3_finalize(update);
  }
  sqlite3_close(db);
}

// A layered piece large enough that its cels are read in many pieces.
void BigLayers(Document& document) {
  document.stack.layers = {Layer{"ground", true}, Layer{"ink", true}, Layer{"notes", false}};
  Frame frame;
  frame.cels.push_back(Drawn(600, 500, 1));
  frame.cels.push_back(Drawn(600, 500, 13));
  frame.cels.push_back(Clear(600, 500));
  document.stack.frames.push_back(frame);
  document.stack.layerInHand = 1;
  document.canvas = document.stack.frames[0].cels[1];
  document.stack.frames[0].cels[1] = Canvas{};
}

TEST(ProjectCels, ALayeredProjectComesBackWhole) {
  testing::TempDir dir;
  std::string path = dir.File("big.CSM");
  Document saved;
  BigLayers(saved);
  ASSERT_EQ(SaveProject(saved, path), 0);
  Document loaded;
  ASSERT_EQ(LoadProject(loaded, path), 0);
  EXPECT_EQ(loaded.canvas, saved.canvas);
  ASSERT_EQ(loaded.stack.frames.size(), 1u);
  EXPECT_EQ(loaded.stack.frames[0].cels, saved.stack.frames[0].cels);
}

// Files of the first version, whose cels are packed the older way, still
// read as they were written.
// BigLayers saved as the first version wrote files: its cels packed the
// older way and the file saying version 1.
void SaveFirstVersion(Document& saved, const std::string& path) {
  BigLayers(saved);
  ASSERT_EQ(SaveProject(saved, path), 0);
  RewriteCels(path, 600, 500, [](const Canvas& cel) { return PackCells(cel); });
  RunSql(path.c_str(), "PRAGMA user_version = 1");
}

TEST(ProjectCels, AFileOfTheFirstVersionStillReads) {
  testing::TempDir dir;
  std::string path = dir.File("old.CSM");
  Document saved;
  SaveFirstVersion(saved, path);
  Document loaded;
  ASSERT_EQ(LoadProject(loaded, path), 0);
  EXPECT_EQ(loaded.canvas, saved.canvas);
  ASSERT_EQ(loaded.stack.frames.size(), 1u);
  EXPECT_EQ(loaded.stack.frames[0].cels, saved.stack.frames[0].cels);
}

// A change of the layers writes a first-version file's art anew in place,
// in this version's packing: the file then says it is of this version and
// reads back whole.
TEST(ProjectCels, AFirstVersionFileWrittenAnewInPlaceIsOfThisVersion) {
  testing::TempDir dir;
  std::string path = dir.File("old.CSM");
  Document saved;
  SaveFirstVersion(saved, path);
  Document open;
  ASSERT_EQ(LoadProject(open, path), 0);
  ASSERT_EQ(KeepStepsIn(open, path), 0);
  open.stack.layers[2].visible = true;
  ASSERT_EQ(KeepArtWhole(open), 0);
  StopKeepingSteps(open);
  Document loaded;
  ASSERT_EQ(LoadProject(loaded, path), 0);
  EXPECT_TRUE(loaded.stack.layers[2].visible);
  EXPECT_EQ(loaded.canvas, saved.canvas);
  ASSERT_EQ(loaded.stack.frames.size(), 1u);
  EXPECT_EQ(loaded.stack.frames[0].cels, saved.stack.frames[0].cels);
}

// A cel whose runs do not fill it is refused, even when its checksum
// matches, and the document in hand stays as it was.
TEST(ProjectCels, ACelThatDoesNotFillItsSizeIsRefused) {
  testing::TempDir dir;
  std::string path = dir.File("short.CSM");
  Document saved;
  BigLayers(saved);
  ASSERT_EQ(SaveProject(saved, path), 0);
  RewriteCels(path, 600, 500, [](const Canvas& cel) {
    std::vector<uint8_t> blob = EncodeCel(cel);
    blob.resize(blob.size() * 2 / 3);
    return blob;
  });
  Document inHand;
  inHand.canvas = Drawn(40, 10, 2);
  EXPECT_EQ(LoadProject(inHand, path), EBADMSG);
  EXPECT_EQ(inHand.canvas, Drawn(40, 10, 2));
  EXPECT_TRUE(inHand.stack.layers.empty());
}

}  // namespace
}  // namespace cellsmith
