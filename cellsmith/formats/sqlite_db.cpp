/*
 * Thin helpers over SQLite's C interface: preparing and running statements, binding values,
 * reading columns, and checking the schema of a database that came from elsewhere. A Statement
 * owns its handle; Prepare fills it, the Bind functions set its values before it is stepped, and
 * the Column functions copy out of the current row. Parameters are counted from 1 and columns from
 * 0, as SQLite does.
 */
#include "cellsmith/formats/sqlite_db.h"

namespace cellsmith {

int Prepare(sqlite3* db, const char* sql, Statement& statement) {
  // A Statement can be prepared again: the old handle is released first, and finalizing a null one
  // does nothing.
  sqlite3_finalize(statement.statement);
  statement.statement = nullptr;
  return sqlite3_prepare_v2(db, sql, -1, &statement.statement, nullptr);
}

int Execute(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

int TrustNoSchema(sqlite3* db, std::span<const char* const> tables) {
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  Statement schema;
  int result = Prepare(db, "SELECT type, name, tbl_name FROM sqlite_schema", schema);
  if (result != SQLITE_OK) return result;
  auto ours = [&tables](const std::string& name) {
    for (const char* table : tables) {
      // An exact, case-sensitive match. A table SQLite adds itself, such as sqlite_sequence for
      // AUTOINCREMENT, passes only when it is named too.
      if (name == table) return true;
    }
    return false;
  };
  while ((result = sqlite3_step(schema.statement)) == SQLITE_ROW) {
    std::string type = ColumnText(schema, 0);
    // A trigger would run with every step written, a view stand for a table.
    if (type == "table" && ours(ColumnText(schema, 1))) continue;
    // An index is judged by the table it belongs to, so the automatic ones behind UNIQUE and
    // PRIMARY KEY pass whatever their names.
    if (type == "index" && ours(ColumnText(schema, 2))) continue;
    return SQLITE_FORMAT;
  }
  return result == SQLITE_DONE ? SQLITE_OK : result;
}

void BindBlob(Statement& statement, int index, const void* bytes, size_t size) {
  // An empty blob is still a blob, not NULL: the columns say NOT NULL.
  static const char kNothing = 0;
  // SQLite takes a null pointer for NULL, hence the stand-by byte. SQLITE_TRANSIENT makes it copy
  // the bytes, so the caller's buffer may go before the step.
  sqlite3_bind_blob64(statement.statement, index, size == 0 ? &kNothing : bytes, size,
                      SQLITE_TRANSIENT);
}

void BindText(Statement& statement, int index, const std::string& text) {
  sqlite3_bind_text64(statement.statement, index, text.data(), text.size(), SQLITE_TRANSIENT,
                      SQLITE_UTF8);
}

void BindInt(Statement& statement, int index, int64_t value) {
  sqlite3_bind_int64(statement.statement, index, value);
}

std::string ColumnText(Statement& statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement.statement, column);
  // Asked after the text, since that call may convert the value and the size must be that of the
  // converted form.
  int size = sqlite3_column_bytes(statement.statement, column);
  return text == nullptr ? std::string()
                         : std::string(reinterpret_cast<const char*>(text), size_t(size));
}

std::vector<uint8_t> ColumnBlob(Statement& statement, int column) {
  const uint8_t* bytes =
      static_cast<const uint8_t*>(sqlite3_column_blob(statement.statement, column));
  int size = sqlite3_column_bytes(statement.statement, column);
  // SQLite gives a null pointer for an empty blob as well as for NULL, so both come back as an
  // empty vector.
  return bytes == nullptr ? std::vector<uint8_t>() : std::vector<uint8_t>(bytes, bytes + size);
}

}  // namespace cellsmith
