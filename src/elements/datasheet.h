// The element data sheet: the current element's data as a plain-text
// report, written into the report buffer between exporter(5, 1) and
// exporter(5, 0), after getdata has read the element's record.
#pragma once

void eprint();

// The Alt-F5 action: the export dialog, then (when it says yes) the
// element's record, the sheet and the output.  reload 1 on the periodic
// table; 0 in the information window, whose record is read already (the
// labels are read again only when another reader has used texstr).
void datasheet(int reload);
