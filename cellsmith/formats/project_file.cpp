#include "cellsmith/formats/project_file.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "cellsmith/formats/file_names.h"
#include "cellsmith/formats/project_art.h"
#include "cellsmith/formats/project_cels.h"
#include "cellsmith/formats/project_codec.h"
#include "cellsmith/formats/project_packs.h"
#include "cellsmith/formats/project_schema.h"
#include "cellsmith/formats/project_steps.h"
#include "cellsmith/formats/sauce.h"
#include "cellsmith/formats/sqlite_db.h"
#include "platform/files/safe_write.h"

namespace cellsmith {
namespace {

constexpr char kSqliteHead[16] = "SQLite format 3";  // and its final 0

struct Db {
  sqlite3* db = nullptr;
  Db() = default;
  Db(const Db&) = delete;
  Db& operator=(const Db&) = delete;
  ~Db() { sqlite3_close(db); }
};

// What SQLite's result means for the user: a file that is no database, or
// one whose pages do not hold together, is refused as damaged or foreign.
int ErrorOf(int result, sqlite3* db) {
  switch (result & 0xFF) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE: return 0;
    case SQLITE_NOTADB: return kProjectForeign;
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
    case SQLITE_MISMATCH:
    case SQLITE_TOOBIG:
    case SQLITE_RANGE: return EBADMSG;
    case SQLITE_FULL: return ENOSPC;
    case SQLITE_NOMEM: return ENOMEM;
    case SQLITE_PERM:
    case SQLITE_READONLY: return EACCES;
    default: break;
  }
  int system = db == nullptr ? 0 : sqlite3_system_errno(db);
  return system != 0 ? system : EIO;
}

// One cel, read and checked, and where it goes.
struct CelRow {
  int layer;
  int frame;
  Canvas cells;
};

// Everything a load reads, before any of it reaches the document.
struct ProjectRead {
  Canvas canvas;
  LayerStack stack;
  DocumentFacts facts;
  int16_t iceColor = 0;
};

// The cel a step or a cel row names, in the stack or the canvas.
Canvas* CelOf(ProjectRead& read, int frame, int layer) {
  if (read.stack.layers.empty()) return frame == 0 && layer == 0 ? &read.canvas : nullptr;
  if (frame < 0 || size_t(frame) >= read.stack.frames.size() || layer < 0 ||
      size_t(layer) >= read.stack.layers.size()) {
    return nullptr;
  }
  if (frame == read.stack.frameInHand && layer == read.stack.layerInHand) return &read.canvas;
  return &read.stack.frames[size_t(frame)].cels[size_t(layer)];
}

int CheckOurs(sqlite3* db, int& version) {
  Statement statement;
  int result = TrustNoSchema(db, kProjectTables);
  if (result == SQLITE_FORMAT) return kProjectForeign;
  if (result != SQLITE_OK) return ErrorOf(result, db);
  result = Prepare(db, "PRAGMA application_id", statement);
  if (result != SQLITE_OK) return ErrorOf(result, db);
  result = sqlite3_step(statement.statement);
  if (result != SQLITE_ROW) return ErrorOf(result, db);
  if (sqlite3_column_int(statement.statement, 0) != kProjectId) return kProjectForeign;
  result = Prepare(db, "PRAGMA user_version", statement);
  if (result != SQLITE_OK || sqlite3_step(statement.statement) != SQLITE_ROW) {
    return ErrorOf(result, db);
  }
  version = sqlite3_column_int(statement.statement, 0);
  if (version > kProjectVersion) return kProjectNewer;
  if (version < 1) return EBADMSG;
  // A page that does not hold together is SQLite's error as it is read, and
  // what a blob holds is checked by its checksum: no pass over the whole
  // file first.
  return 0;
}

int ReadFacts(sqlite3* db, ProjectRead& read, int64_t& savedThrough) {
  Statement statement;
  int result = Prepare(db,
                       "SELECT width, height, sauce, font, font_height, palette, ice_colour, "
                       "frame_rate, layer_in_hand, frame_in_hand, saved_through FROM facts",
                       statement);
  if (result != SQLITE_OK) return ErrorOf(result, db) == 0 ? EBADMSG : ErrorOf(result, db);
  if (sqlite3_step(statement.statement) != SQLITE_ROW) return EBADMSG;
  sqlite3_stmt* s = statement.statement;
  int width = sqlite3_column_int(s, 0);
  int height = sqlite3_column_int(s, 1);
  if (width < 1 || width > kMaxCanvasColumns || height < 1 || height > kMaxCanvasLines) {
    return EBADMSG;
  }
  // The cels get their memory as they are read.
  read.canvas.columns = int16_t(width);
  read.canvas.lines = int16_t(height);
  std::vector<uint8_t> sauce = ColumnBlob(statement, 2);
  if (sqlite3_column_type(s, 2) != SQLITE_NULL) {
    std::string tail(sauce.begin(), sauce.end());
    if (DecodeSauce(tail, read.facts.sauce) == 0) return EBADMSG;
    read.facts.hasSauce = true;
  }
  read.facts.font = ColumnBlob(statement, 3);
  read.facts.fontHeight = int16_t(sqlite3_column_int(s, 4));
  read.facts.palette = ColumnBlob(statement, 5);
  if (read.facts.fontHeight < 0 || read.facts.fontHeight > 32 ||
      read.facts.font.size() != size_t(read.facts.fontHeight) * 256 ||
      (!read.facts.palette.empty() && read.facts.palette.size() != 48)) {
    return EBADMSG;
  }
  read.iceColor = sqlite3_column_int(s, 6) != 0 ? -1 : 0;
  read.stack.frameRate = sqlite3_column_int(s, 7);
  if (read.stack.frameRate < 1 || read.stack.frameRate > 70) return EBADMSG;
  read.stack.layerInHand = sqlite3_column_int(s, 8);
  read.stack.frameInHand = sqlite3_column_int(s, 9);
  savedThrough = sqlite3_column_int64(s, 10);
  if (sqlite3_step(s) != SQLITE_DONE) return EBADMSG;  // one row only
  return 0;
}

// Layers and frames by position; their ids are their positions.
int ReadStack(sqlite3* db, ProjectRead& read) {
  Statement statement;
  if (Prepare(db, "SELECT id, name, visible FROM layers ORDER BY position", statement) !=
      SQLITE_OK) {
    return EBADMSG;
  }
  while (sqlite3_step(statement.statement) == SQLITE_ROW) {
    if (sqlite3_column_int(statement.statement, 0) != int(read.stack.layers.size())) {
      return EBADMSG;
    }
    read.stack.layers.push_back(
        Layer{ColumnText(statement, 1), sqlite3_column_int(statement.statement, 2) != 0});
  }
  size_t frames = 0;
  if (Prepare(db, "SELECT id FROM frames ORDER BY position", statement) != SQLITE_OK) {
    return EBADMSG;
  }
  while (sqlite3_step(statement.statement) == SQLITE_ROW) {
    if (sqlite3_column_int(statement.statement, 0) != int(frames)) return EBADMSG;
    ++frames;
  }
  size_t layers = read.stack.layers.size();
  if (layers == 0 || frames == 0) return EBADMSG;
  if (size_t(read.stack.layerInHand) >= layers || size_t(read.stack.frameInHand) >= frames ||
      read.stack.layerInHand < 0 || read.stack.frameInHand < 0) {
    return EBADMSG;
  }
  if (layers == 1 && frames == 1) {
    int frameRate = read.stack.frameRate;
    read.stack = LayerStack{};
    read.stack.frameRate = frameRate;
    return 0;
  }
  // A slot for each cel, filled by its row (every cel must have one); the
  // one in hand lives in the canvas.
  read.stack.frames.resize(frames);
  for (size_t f = 0; f < frames; ++f) read.stack.frames[f].cels.resize(layers);
  return 0;
}

// A cel of version 1, packed whole: read into one buffer for every cel's
// packed cells, a blob at a time (a buffer of their own each would cost
// their memory twice over), then unpacked.
int ReadPackedCel(sqlite3* db, int64_t row, size_t size, uint64_t checksum, int columns, int lines,
                  std::vector<uint8_t>& packed, Canvas& cel) {
  packed.resize(size);
  sqlite3_blob* blob = nullptr;
  int opened = sqlite3_blob_open(db, "main", "cels", "cells", row, 0, &blob);
  int got = opened == SQLITE_OK ? sqlite3_blob_read(blob, packed.data(), int(size), 0) : opened;
  sqlite3_blob_close(blob);
  if (got != SQLITE_OK) return ErrorOf(got, db) == 0 ? EBADMSG : ErrorOf(got, db);
  if (checksum != ProjectChecksum(packed.data(), packed.size())) return EBADMSG;
  cel = Canvas{int16_t(columns), int16_t(lines), {}};
  cel.bytes.resize(size_t(columns) * size_t(lines) * 2);
  return UnpackCells(packed.data(), packed.size(), cel) ? 0 : EBADMSG;
}

// Bytes of a blob read at a time: a piece stays in the cache while it is
// checked and its runs go into the cel, so the packed cells are never
// copied whole.
constexpr size_t kCelPieceBytes = 64 * 1024;

// A cel of version 2, read and decoded a piece at a time; its check is
// taken as the pieces pass (nothing it filled reaches the document unless
// the whole load holds together).
int ReadCelInPieces(sqlite3* db, int64_t row, size_t size, uint64_t checksum, int columns,
                    int lines, std::vector<uint8_t>& piece, Canvas& cel) {
  piece.resize(kCelPieceBytes + kMostCelRunBytes);
  sqlite3_blob* blob = nullptr;
  int result = sqlite3_blob_open(db, "main", "cels", "cells", row, 0, &blob);
  CelFill fill = StartCelFill(cel, columns, lines);
  ChecksumRun check = StartChecksum();
  size_t held = 0;  // bytes of a run not yet whole, at the piece's start
  bool fits = true;
  for (size_t offset = 0; result == SQLITE_OK && fits && offset < size;) {
    size_t take = std::min(kCelPieceBytes, size - offset);
    result = sqlite3_blob_read(blob, piece.data() + held, int(take), int(offset));
    if (result != SQLITE_OK) break;
    AddToChecksum(check, piece.data() + held, take);
    offset += take;
    held += take;
    size_t used = FillCel(fill, piece.data(), held);
    fits = used != SIZE_MAX;
    if (!fits) break;
    held -= used;
    std::memmove(piece.data(), piece.data() + used, held);
    fits = held < kMostCelRunBytes;
  }
  sqlite3_blob_close(blob);
  if (result != SQLITE_OK) return ErrorOf(result, db) == 0 ? EBADMSG : ErrorOf(result, db);
  if (!fits || held != 0 || !CelFilled(fill) || EndChecksum(check) != checksum) return EBADMSG;
  return 0;
}

int ReadCels(sqlite3* db, ProjectRead& read, int version) {
  Statement statement;
  if (Prepare(db, "SELECT rowid, layer, frame, length(cells), checksum FROM cels", statement) !=
      SQLITE_OK) {
    return EBADMSG;
  }
  size_t layers = read.stack.layers.empty() ? 1 : read.stack.layers.size();
  size_t frames = read.stack.frames.empty() ? 1 : read.stack.frames.size();
  std::vector<bool> seen(layers * frames, false);
  std::vector<uint8_t> buffer;
  int result;
  while ((result = sqlite3_step(statement.statement)) == SQLITE_ROW) {
    sqlite3_stmt* s = statement.statement;
    int layer = sqlite3_column_int(s, 1);
    int frame = sqlite3_column_int(s, 2);
    Canvas* cel = CelOf(read, frame, layer);
    if (cel == nullptr || seen[size_t(frame) * layers + size_t(layer)]) return EBADMSG;
    seen[size_t(frame) * layers + size_t(layer)] = true;
    int64_t size = sqlite3_column_int64(s, 3);
    if (size < 0 || size > INT32_MAX) return EBADMSG;
    int64_t row = sqlite3_column_int64(s, 0);
    uint64_t checksum = uint64_t(sqlite3_column_int64(s, 4));
    int columns = read.canvas.columns;
    int lines = read.canvas.lines;
    int error =
        version == 1
            ? ReadPackedCel(db, row, size_t(size), checksum, columns, lines, buffer, *cel)
            : ReadCelInPieces(db, row, size_t(size), checksum, columns, lines, buffer, *cel);
    if (error != 0) return error;
  }
  if (result != SQLITE_DONE) return ErrorOf(result, db) == 0 ? EBADMSG : ErrorOf(result, db);
  for (bool one : seen) {
    if (!one) return EBADMSG;
  }
  return 0;
}

bool SizeFits(int columns, int lines) {
  return columns >= 1 && columns <= kMaxCanvasColumns && lines >= 1 && lines <= kMaxCanvasLines;
}

// A step's side put onto its cel: its runs, or the cel whole at its size.
bool PutSide(Canvas& cel, const std::vector<uint8_t>& cells, bool resized, int columns, int lines) {
  if (!resized) {
    return cel.columns == columns && cel.lines == lines && PutRuns(cells.data(), cells.size(), cel);
  }
  Canvas whole = BlankCanvas(columns, lines);
  if (!UnpackCells(cells.data(), cells.size(), whole)) return false;
  cel = std::move(whole);
  return true;
}

int ReadStep(Statement& statement, StepRow& row) {
  sqlite3_stmt* s = statement.statement;
  row.sequence = sqlite3_column_int64(s, 0);
  row.time = sqlite3_column_int64(s, 15);
  row.artist = ColumnText(statement, 16);
  int taken = sqlite3_column_int(s, 1);
  if (taken < 0 || taken > 2) return EBADMSG;
  row.taken = StepTaken(taken);
  row.frame = sqlite3_column_int(s, 2);
  row.layer = sqlite3_column_int(s, 3);
  row.before = UnpackPlace(sqlite3_column_int64(s, 4));
  row.after = UnpackPlace(sqlite3_column_int64(s, 5));
  int sizes[4];
  for (int i = 0; i < 4; ++i) sizes[i] = sqlite3_column_int(s, 6 + i);
  if (!SizeFits(sizes[0], sizes[1]) || !SizeFits(sizes[2], sizes[3])) return EBADMSG;
  row.columnsBefore = int16_t(sizes[0]);
  row.linesBefore = int16_t(sizes[1]);
  row.columnsAfter = int16_t(sizes[2]);
  row.linesAfter = int16_t(sizes[3]);
  row.cellsBefore = ColumnBlob(statement, 10);
  row.cellsAfter = ColumnBlob(statement, 11);
  row.hasFacts = sqlite3_column_type(s, 12) != SQLITE_NULL;
  row.factsBefore = ColumnBlob(statement, 12);
  row.factsAfter = ColumnBlob(statement, 13);
  uint64_t check = StepChecksum(row.cellsBefore, row.cellsAfter, row.factsBefore, row.factsAfter);
  if (uint64_t(sqlite3_column_int64(s, 14)) != check) return EBADMSG;
  return 0;
}

// A step's facts over the facts as they are.
bool FactsSide(const std::vector<uint8_t>& bytes, const DocumentFacts& base, DocumentFacts& facts) {
  facts = base;
  return DecodeFacts(bytes.data(), bytes.size(), facts);
}

// The steps packed by the saves before, oldest first.
int ReadPacks(sqlite3* db, std::vector<StepRow>& rows) {
  Statement statement;
  if (Prepare(db, "SELECT first, last, steps, checksum FROM step_packs ORDER BY first",
              statement) != SQLITE_OK) {
    return EBADMSG;
  }
  int result;
  while ((result = sqlite3_step(statement.statement)) == SQLITE_ROW) {
    std::vector<uint8_t> packed = ColumnBlob(statement, 2);
    if (uint64_t(sqlite3_column_int64(statement.statement, 3)) !=
        ProjectChecksum(packed.data(), packed.size())) {
      return EBADMSG;
    }
    size_t from = rows.size();
    if (!UnpackSteps(packed.data(), packed.size(), rows) || rows.size() == from) return EBADMSG;
    if (rows[from].sequence != sqlite3_column_int64(statement.statement, 0) ||
        rows.back().sequence != sqlite3_column_int64(statement.statement, 1)) {
      return EBADMSG;
    }
    for (size_t i = std::max<size_t>(from, 1); i < rows.size(); ++i) {
      if (rows[i].sequence <= rows[i - 1].sequence) return EBADMSG;
      if (!SizeFits(rows[i].columnsBefore, rows[i].linesBefore) ||
          !SizeFits(rows[i].columnsAfter, rows[i].linesAfter)) {
        return EBADMSG;
      }
    }
  }
  return result == SQLITE_DONE ? 0 : EBADMSG;
}

// The log's steps in order: with `packed` those of the saves before first.
int ReadStepLog(sqlite3* db, bool packed, std::vector<StepRow>& rows) {
  Statement statement;
  if (Prepare(db,
              "SELECT sequence, taken, frame, layer, place_before, place_after, columns_before, "
              "lines_before, columns_after, lines_after, cells_before, cells_after, facts_before, "
              "facts_after, checksum, time, artist FROM steps ORDER BY sequence",
              statement) != SQLITE_OK) {
    return EBADMSG;
  }
  if (packed) {
    if (int error = ReadPacks(db, rows)) return error;
  }
  int result;
  while ((result = sqlite3_step(statement.statement)) == SQLITE_ROW) {
    StepRow row;
    if (int error = ReadStep(statement, row)) return error;
    if (!rows.empty() && row.sequence <= rows.back().sequence) return EBADMSG;
    rows.push_back(std::move(row));
  }
  if (result != SQLITE_DONE) return ErrorOf(result, db) == 0 ? EBADMSG : ErrorOf(result, db);
  return 0;
}

// Replays the steps made after the cels were saved, and keeps what the
// history of the cel in hand needs.
int ReadSteps(sqlite3* db, ProjectRead& read, int64_t savedThrough, ProjectHistory* history) {
  std::vector<StepRow> rows;
  // Packed steps are all in the cels: only a history needs them.
  if (int error = ReadStepLog(db, history != nullptr, rows)) return error;
  // The undo history as it went: the rows of the steps made, undone ones
  // after the `done` first.
  std::vector<const StepRow*> made;
  size_t done = 0;
  for (const StepRow& row : rows) {
    // A change of the layers or frames was written with the cels it left,
    // so none comes after the cels as saved; the steps before it were made
    // on other layers and frames, so the history starts after it.
    bool stackChanged = row.frame == kStackChanged || row.layer == kStackChanged;
    if (stackChanged) {
      if (row.sequence > savedThrough) return EBADMSG;
      made.clear();
      done = 0;
      continue;
    }
    if (row.sequence > savedThrough) {
      Canvas* cel = CelOf(read, row.frame, row.layer);
      if (cel == nullptr ||
          !PutSide(*cel, row.cellsAfter, row.Resized(), row.columnsAfter, row.linesAfter)) {
        return EBADMSG;
      }
      if (row.hasFacts) {
        DocumentFacts facts;
        if (!FactsSide(row.factsAfter, read.facts, facts)) return EBADMSG;
        read.facts = std::move(facts);
      }
    }
    if (row.taken == StepTaken::kMade) {
      made.resize(done);
      made.push_back(&row);
      done = made.size();
    } else if (row.taken == StepTaken::kUndone) {
      if (done > 0) --done;
    } else if (done < made.size()) {
      ++done;
    }
  }
  if (history == nullptr) return 0;
  // Only the cel in hand has a history; the steps of the others are in the
  // file and stay there.
  int frameInHand = read.stack.layers.empty() ? 0 : read.stack.frameInHand;
  int layerInHand = read.stack.layers.empty() ? 0 : read.stack.layerInHand;
  history->steps.clear();
  history->done = 0;
  for (size_t i = 0; i < made.size(); ++i) {
    const StepRow& row = *made[i];
    if (row.frame != frameInHand || row.layer != layerInHand) continue;
    bool isDone = i < done;
    KeptStep kept;
    kept.before = row.before;
    kept.after = row.after;
    const std::vector<uint8_t>& cells = isDone ? row.cellsBefore : row.cellsAfter;
    if (row.Resized()) {
      kept.canvas = std::make_unique<Canvas>();
      if (!PutSide(*kept.canvas, cells, true, isDone ? row.columnsBefore : row.columnsAfter,
                   isDone ? row.linesBefore : row.linesAfter)) {
        return EBADMSG;
      }
    } else {
      kept.runs = cells;
    }
    if (row.hasFacts) {
      kept.facts = std::make_unique<DocumentFacts>();
      if (!FactsSide(isDone ? row.factsBefore : row.factsAfter, read.facts, *kept.facts)) {
        return EBADMSG;
      }
    }
    if (isDone) ++history->done;
    history->steps.push_back(std::move(kept));
  }
  return 0;
}

int OpenExisting(const std::string& path, Db& db) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return errno;
  if (!S_ISREG(st.st_mode)) return S_ISDIR(st.st_mode) ? EISDIR : kProjectForeign;
  int result = sqlite3_open_v2(path.c_str(), &db.db, SQLITE_OPEN_READWRITE, nullptr);
  if (result != SQLITE_OK) {
    sqlite3_close(db.db);
    db.db = nullptr;
    // A project that may only be read is still read.
    result = sqlite3_open_v2(path.c_str(), &db.db, SQLITE_OPEN_READONLY, nullptr);
  }
  return result == SQLITE_OK ? 0 : ErrorOf(result, db.db);
}

// The head is read first: SQLite would take a file of any other kind for a
// database still to be written.
int CheckHead(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno;
  uint8_t head[16];
  ssize_t got = ::read(fd, head, sizeof head);
  ::close(fd);
  if (got < 0) return errno;
  return IsSqliteHead(head, size_t(got)) ? 0 : kProjectForeign;
}

}  // namespace

bool IsSqliteHead(const uint8_t* head, size_t size) {
  return size >= sizeof kSqliteHead && std::memcmp(head, kSqliteHead, sizeof kSqliteHead) == 0;
}

int LoadProject(Document& document, const std::string& path, ProjectHistory* history) {
  if (int error = CheckHead(path)) return error;
  Db db;
  if (int error = OpenExisting(path, db)) return error;
  int version = 0;
  if (int error = CheckOurs(db.db, version)) return error;
  // Pages read through a mapping of the file come without a copy each.
  Execute(db.db, "PRAGMA mmap_size = 1073741824");
  // One read transaction: the cels and the steps are of one moment.
  if (Execute(db.db, "BEGIN") != SQLITE_OK) return ErrorOf(sqlite3_errcode(db.db), db.db);
  ProjectRead read;
  int64_t savedThrough = 0;
  int error = ReadFacts(db.db, read, savedThrough);
  if (error == 0) error = ReadStack(db.db, read);
  if (error == 0) error = ReadCels(db.db, read, version);
  if (error == 0) error = ReadSteps(db.db, read, savedThrough, history);
  Execute(db.db, "COMMIT");
  if (error != 0) return error;
  document.canvas = std::move(read.canvas);
  document.stack = std::move(read.stack);
  document.sauce = std::move(read.facts.sauce);
  document.hasSauce = read.facts.hasSauce;
  document.font = std::move(read.facts.font);
  document.fontHeight = read.facts.fontHeight;
  document.palette = std::move(read.facts.palette);
  document.iceColor = read.iceColor;
  return 0;
}

int LoadProjectSteps(const std::string& path, std::vector<StepRow>& rows) {
  rows.clear();
  if (int error = CheckHead(path)) return error;
  Db db;
  if (int error = OpenExisting(path, db)) return error;
  // Steps keep their cells alike in every version.
  int version = 0;
  if (int error = CheckOurs(db.db, version)) return error;
  // The packs and the rows after them are of one moment.
  if (Execute(db.db, "BEGIN") != SQLITE_OK) return ErrorOf(sqlite3_errcode(db.db), db.db);
  int error = ReadStepLog(db.db, true, rows);
  Execute(db.db, "COMMIT");
  if (error != 0) rows.clear();
  return error;
}

namespace {

// Steps a pack holds: enough that a pack's own costs vanish, few enough
// that one pack is quickly unpacked.
constexpr size_t kStepsAPack = 4096;

int WritePack(sqlite3* db, const std::vector<StepRow>& rows) {
  std::vector<uint8_t> packed = PackSteps(rows);
  if (packed.empty()) return SQLITE_NOMEM;
  Statement insert;
  int result = Prepare(
      db, "INSERT INTO step_packs (first, last, steps, checksum) VALUES (?, ?, ?, ?)", insert);
  if (result != SQLITE_OK) return result;
  BindInt(insert, 1, rows.front().sequence);
  BindInt(insert, 2, rows.back().sequence);
  BindBlob(insert, 3, packed.data(), packed.size());
  BindInt(insert, 4, int64_t(ProjectChecksum(packed.data(), packed.size())));
  result = sqlite3_step(insert.statement);
  return result == SQLITE_DONE ? SQLITE_OK : result;
}

// The kept file's rows of steps, packed. A row that does not read back is
// the kept file's damage: the save fails rather than leave it out.
int PackKeptRows(sqlite3* db) {
  Statement statement;
  int result = Prepare(db,
                       "SELECT sequence, taken, frame, layer, place_before, place_after, "
                       "columns_before, lines_before, columns_after, lines_after, cells_before, "
                       "cells_after, facts_before, facts_after, checksum, time, artist FROM "
                       "kept.steps ORDER BY sequence",
                       statement);
  if (result != SQLITE_OK) return result;
  std::vector<StepRow> rows;
  while ((result = sqlite3_step(statement.statement)) == SQLITE_ROW) {
    StepRow row;
    if (ReadStep(statement, row) != 0) return SQLITE_CORRUPT;
    rows.push_back(std::move(row));
    if (rows.size() == kStepsAPack) {
      if ((result = WritePack(db, rows)) != SQLITE_OK) return result;
      rows.clear();
    }
  }
  if (result != SQLITE_DONE) return result;
  return rows.empty() ? SQLITE_OK : WritePack(db, rows);
}

// The steps the log could not write, numbered on from the rest and packed:
// the cels written with them hold them all.
int WriteUnwritten(sqlite3* db, const std::vector<StepRow>* steps) {
  if (steps == nullptr) return SQLITE_OK;
  const std::vector<StepRow>& unwritten = *steps;
  Statement statement;
  int result = Prepare(db, "SELECT saved_through FROM facts", statement);
  if (result != SQLITE_OK) return result;
  if ((result = sqlite3_step(statement.statement)) != SQLITE_ROW) return result;
  int64_t sequence = sqlite3_column_int64(statement.statement, 0);
  std::vector<StepRow> rows;
  for (size_t i = 0; i < unwritten.size(); ++i) {
    rows.push_back(unwritten[i]);
    rows.back().sequence = ++sequence;
    if (rows.size() == kStepsAPack || i + 1 == unwritten.size()) {
      if ((result = WritePack(db, rows)) != SQLITE_OK) return result;
      rows.clear();
    }
  }
  if ((result = Prepare(db, "UPDATE facts SET saved_through = ?", statement)) != SQLITE_OK) {
    return result;
  }
  BindInt(statement, 1, sequence);
  result = sqlite3_step(statement.statement);
  return result == SQLITE_DONE ? SQLITE_OK : result;
}

int WriteContent(sqlite3* db, const Document& document, const std::string& stepsFrom) {
  if (int result = Execute(db, kProjectSchema); result != SQLITE_OK) return result;
  if (int result = WriteArtRows(db, document); result != SQLITE_OK) return result;
  Statement statement;
  int result;
  // The steps so far go with the art, wherever it is saved: those packed
  // before as they are, the rows since packed now.
  bool kept = !stepsFrom.empty();
  if (kept) {
    if ((result = Prepare(db, "ATTACH DATABASE ? AS kept", statement)) != SQLITE_OK) return result;
    BindText(statement, 1, stepsFrom);
    if ((result = sqlite3_step(statement.statement)) != SQLITE_DONE) return result;
    result = Execute(db, "INSERT INTO step_packs SELECT * FROM kept.step_packs");
    if (result != SQLITE_OK) return result;
    if ((result = PackKeptRows(db)) != SQLITE_OK) return result;
  }
  result = Execute(db,
                   "UPDATE facts SET saved_through = max((SELECT ifnull(max(last), 0) FROM "
                   "step_packs), (SELECT ifnull(max(saved_through), 0) FROM facts))");
  if (result != SQLITE_OK) return result;
  // A file whose cels held more steps than it packed (none are lost, but a
  // file of an older save) still goes on from its own count.
  if (kept) {
    result = Execute(db,
                     "UPDATE facts SET saved_through = max(saved_through, (SELECT "
                     "ifnull(max(saved_through), 0) FROM kept.facts))");
    if (result != SQLITE_OK) return result;
  }
  return WriteUnwritten(db, UnwrittenSteps(document));
}

// A name beside the target, as every save's temporary file is named.
int MakeTemporary(const std::string& path, std::string& temporary) {
  std::string name = FolderOf(path) + "." + NameOf(path) + ".cellsmith-XXXXXX";
  std::vector<char> buffer(name.begin(), name.end());
  buffer.push_back(0);
  int fd = ::mkstemp(buffer.data());
  if (fd < 0) return errno;
  // A new project gets the usual permissions, a replaced one keeps its own.
  struct stat st;
  mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : (0666 & ~mask));
  ::close(fd);
  temporary = buffer.data();
  return 0;
}

}  // namespace

int SaveProject(Document& document, const std::string& named) {
  // A link is followed and the file it names replaced, as every format's
  // save does; renaming over the link would put the project in its place.
  std::string path;
  if (int error = platform::ResolveLinks(named, path)) return error;
  struct stat st;
  if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return EISDIR;
  if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0) return EACCES;
  std::string temporary;
  if (int error = MakeTemporary(path, temporary)) return error;
  std::string logFile = StepsFile(document);
  std::string stepsFrom = logFile;
  // A file removed while it was open is still the log's: its steps come
  // from a copy the log makes, beside the target.
  std::string copy;
  if (!stepsFrom.empty() && ::access(stepsFrom.c_str(), F_OK) != 0) {
    if (MakeTemporary(path, copy) != 0 || CopyStepsFile(document, copy) != 0) {
      if (!copy.empty()) ::unlink(copy.c_str());
      copy.clear();
    }
    stepsFrom = copy;
  }
  int error = 0;
  {
    Db db;
    int result = sqlite3_open_v2(temporary.c_str(), &db.db, SQLITE_OPEN_READWRITE, nullptr);
    if (result == SQLITE_OK) result = Execute(db.db, "BEGIN");
    if (result == SQLITE_OK) result = WriteContent(db.db, document, stepsFrom);
    if (result == SQLITE_OK) result = Execute(db.db, "COMMIT");
    // The log's mode is kept in the file itself.
    if (result == SQLITE_OK) result = Execute(db.db, "PRAGMA journal_mode=WAL");
    error = ErrorOf(result, db.db);
    if (error == 0 && sqlite3_close(db.db) != SQLITE_OK) error = EIO;
    if (error == 0) db.db = nullptr;
  }
  if (!copy.empty()) ::unlink(copy.c_str());
  if (error == 0) {
    int fd = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) error = errno;
    if (fd >= 0) ::close(fd);
  }
  if (error != 0) {
    ::unlink(temporary.c_str());
    std::remove((temporary + "-journal").c_str());
    std::remove((temporary + "-wal").c_str());
    std::remove((temporary + "-shm").c_str());
    return error;
  }
  // The old file's log is closed (and its write-ahead file folded in and
  // gone) before the new file takes the name: SQLite finds that file by the
  // name, and the old one's would be taken for the new one's.
  StopKeepingSteps(document);
  std::remove((path + "-wal").c_str());
  std::remove((path + "-shm").c_str());
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    error = errno;
    ::unlink(temporary.c_str());
    if (!logFile.empty()) KeepStepsIn(document, logFile);
    return error;
  }
  return KeepStepsIn(document, path);
}

}  // namespace cellsmith
