#include "discovery/line_pieces.h"

bool ReadLinePiece(platform::File* file, std::string* piece) {
  piece->clear();
  while (piece->size() < kMaxLinePiece) {
    int c = file->GetChar();
    if (c == platform::File::kEndOfFile) break;
    piece->push_back(static_cast<char>(c));
    if (c == '\n') break;
  }
  return !piece->empty();
}
