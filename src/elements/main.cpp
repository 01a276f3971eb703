// vlm: the elements program.
#include "elements/mainloop.h"

int main(int argc, char** argv) { vlm_main(argc, argv); }
