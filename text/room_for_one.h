// Room for one more element of a vector, grown as push_back grows it, so
// that the push_back that follows cannot fail: a change of several arrays
// makes room in each first and so happens whole or not at all.
#ifndef RUKC_TEXT_ROOM_FOR_ONE_H_
#define RUKC_TEXT_ROOM_FOR_ONE_H_

#include <vector>

// Throws std::bad_alloc, with `items` as it was, when memory runs out.
template <typename T>
void MakeRoomForOne(std::vector<T>* items) {
  if (items->size() == items->capacity()) items->reserve(items->size() * 2 + 8);
}

#endif  // RUKC_TEXT_ROOM_FOR_ONE_H_
