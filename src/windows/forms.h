#pragma once

// Creates the game's four forms in order: the main window first, so that it is the
// application's main window, then the three boxes, hidden.
void CreateForms();
