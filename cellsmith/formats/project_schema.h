#pragma once

namespace cellsmith {

// The tables a project holds; a database with anything more is no project.
inline constexpr const char* kProjectTables[] = {"facts", "layers", "frames",
                                                 "cels",  "steps",  "step_packs"};

// The project file's tables, as cellsmith/formats/README.md describes them.
// A layer's and a frame's id is its position when the file was saved; a
// step names the cel it changed by those.
inline constexpr char kProjectSchema[] = R"sql(
PRAGMA application_id = 1129532752;
PRAGMA user_version = 2;
CREATE TABLE facts (
  name TEXT NOT NULL,
  width INTEGER NOT NULL,
  height INTEGER NOT NULL,
  sauce BLOB,
  font BLOB NOT NULL,
  font_height INTEGER NOT NULL,
  palette BLOB NOT NULL,
  ice_colour INTEGER NOT NULL,
  frame_rate INTEGER NOT NULL,
  layer_in_hand INTEGER NOT NULL,
  frame_in_hand INTEGER NOT NULL,
  saved_through INTEGER NOT NULL
);
CREATE TABLE layers (
  id INTEGER PRIMARY KEY,
  position INTEGER NOT NULL,
  name TEXT NOT NULL,
  visible INTEGER NOT NULL
);
CREATE TABLE frames (
  id INTEGER PRIMARY KEY,
  position INTEGER NOT NULL
);
CREATE TABLE cels (
  layer INTEGER NOT NULL REFERENCES layers (id),
  frame INTEGER NOT NULL REFERENCES frames (id),
  cells BLOB NOT NULL,
  checksum INTEGER NOT NULL,
  PRIMARY KEY (layer, frame)
);
CREATE TABLE steps (
  sequence INTEGER PRIMARY KEY,
  time INTEGER NOT NULL,
  taken INTEGER NOT NULL,
  frame INTEGER NOT NULL,
  layer INTEGER NOT NULL,
  place_before INTEGER NOT NULL,
  place_after INTEGER NOT NULL,
  columns_before INTEGER NOT NULL,
  lines_before INTEGER NOT NULL,
  columns_after INTEGER NOT NULL,
  lines_after INTEGER NOT NULL,
  cells_before BLOB NOT NULL,
  cells_after BLOB NOT NULL,
  facts_before BLOB,
  facts_after BLOB,
  checksum INTEGER NOT NULL,
  artist TEXT NOT NULL
);
CREATE TABLE step_packs (
  first INTEGER PRIMARY KEY,
  last INTEGER NOT NULL,
  steps BLOB NOT NULL,
  checksum INTEGER NOT NULL
);
)sql";

}  // namespace cellsmith
