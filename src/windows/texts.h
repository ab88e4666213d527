#pragma once

#include <string>
#include <string_view>

#include "components/core/translate.h"

// Every text the game shows, in the player's language (components/core/translate.h).
// In the C locale each is the game's English text, byte for byte.

// The text in the player's language of a component that its form's design gives a text: a menu
// item of Form1's main menu, a label or the OK button of a box, or a box's caption when
// Component is the box's own name. Null for a component whose design text is the same in every
// language ("Quindle", the menus' separator lines).
const char* DesignText(std::string_view Form, std::string_view Component);

// The main window's caption after a move.
std::string MovesCaption(int Moves);

// The completion box's sentence, whole, with the count of moves. In English the box shows it
// in the design's two labels; in another language (Translating()) it takes the room it needs.
std::string CompletionSentence(int Moves);

// What the program says on its command line, each without its last newline. Program is the
// name the program was started by.
std::string UsageText();
std::string UnknownOptionText(const std::string& Program, const std::string& Option);
std::string HelpHintText();
std::string NoDisplayText(const std::string& Program, const std::string& Tried);
