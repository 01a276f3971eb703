// Where the two pointers of the screen map go for a context's pointer code:
// codes below 20 mark a row on the left half (code 2 the top line's two
// programs), 20 and up a row on the right half.  Header-only, so the data
// file builder checks the map against the same places.
#pragma once

inline void pointer_place(int code, int& row, int& c1, int& c2) {
  row = code < 20 ? code : code - 20;
  if (code == 2)
    c1 = 17, c2 = 34;
  else if (code < 20)
    c1 = 2, c2 = 24;
  else if (code == 22)
    c1 = 43, c2 = 60;
  else
    c1 = 53, c2 = 75;
}
