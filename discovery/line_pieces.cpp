#include "discovery/line_pieces.h"

bool ReadLinePiece(platform::TextInput* file, std::string* piece) {
  piece->clear();
  while (piece->size() < kMaxLinePiece) {
    int c = file->GetChar();
    if (c == platform::TextInput::kEndOfFile) break;
    piece->push_back(static_cast<char>(c));
    if (c == '\n') break;
  }
  return !piece->empty();
}
