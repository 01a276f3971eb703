// The shared 7,500-byte text buffer that several readers load in turn.
#pragma once
#include <array>

constexpr int TEXSTR_SIZE = 7500;
extern std::array<char, TEXSTR_SIZE> texstr;

// Who loaded texstr last, so a reader knows whether its page is still there.
enum TexstrUser { TEX_NONE, TEX_LABELS, TEX_DATATABLES, TEX_SEARCH, TEX_CALCPAGE };
extern int texstr_user;
