// The services menu of the periodic table: colours on or off, the colour
// set, the labelling of the table cells, the group naming of the status
// area, and saving the settings.
#pragma once

// Runs the menu until a key that is none of its letters; returns 0.
int services();
