// The element data sheet: the current element's data as a plain-text
// report, written into the report buffer between exporter(5, 1) and
// exporter(5, 0), after getdata has read the element's record.
#pragma once

void eprint();

// The Alt-F5 action of the periodic table and the information window:
// the export dialog, then (when it says yes) the record when reload is set,
// the sheet and the output.
void datasheet(int reload);
