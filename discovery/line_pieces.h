// Reading a text file line by line in pieces of bounded length.
#ifndef RUKC_DISCOVERY_LINE_PIECES_H_
#define RUKC_DISCOVERY_LINE_PIECES_H_

#include <cstddef>
#include <string>

#include "platform/file_system.h"

// The most bytes one piece holds; a longer line arrives in several pieces.
constexpr std::size_t kMaxLinePiece = 255;

// Sets `piece` to the next bytes of `file` up to and including the next line
// feed, at most kMaxLinePiece of them, so only the last piece of a line ends
// with its line feed. False, with the empty text, at the end of the input.
bool ReadLinePiece(platform::TextInput* file, std::string* piece);

#endif  // RUKC_DISCOVERY_LINE_PIECES_H_
