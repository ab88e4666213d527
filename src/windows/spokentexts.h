#pragma once

#include <string>
#include <vector>

#include "components/core/translate.h"

// What the game says to a screen reader of the board and of play, in the player's language
// (components/core/translate.h). In the C locale each is the game's English text, byte for byte.

// What a screen reader calls a block, in each of the ways its sentences need: texts marked for
// translation that each block's design gives (form1.h), translated where they are said.
struct TBlockWords {
  TContextText Listed;      // in the list of a pile's blocks: "narrowest red"
  const char* Name;         // its own name: "Red block, narrowest"
  TContextText Above;       // the colour of the block on top of another: "red"
  TContextText InSentence;  // in the sentences said during play: "the red block"
};

// The screen reader's names. Piles count 0 to 2 from the left.
std::string BoardName();
// The pile and its blocks from the bottom up, with the block the player holds (null for none).
std::string PileName(int Pile, const std::vector<const TBlockWords*>& Blocks,
                     const TBlockWords* Held);
enum TBlockState { bsStill, bsMovable, bsPickedUp };
// The block, the pile it is on, the block on top of it (null for none) and what the player can
// do with it.
std::string BlockName(const TBlockWords& Block, int Pile, const TBlockWords* Above,
                      TBlockState State);

// What a screen reader says as the game is played: a block picked up from a pile, a try at an
// empty pile, a move and the count of moves, a drop refused for the block on top, a block put
// back, a new game with what it says of the chosen pile, and how to play by keys.
std::string PickedUpText(const TBlockWords& Block, int Pile);
std::string NothingToPickUpText(int Pile);
std::string MovedText(const TBlockWords& Block, int Pile, int Moves);
std::string RefusedText(const TBlockWords& Block, const TBlockWords& Top, int Pile);
std::string PutBackText(const TBlockWords& Block, int Pile);
std::string NewGameText(const std::string& Pile);
std::string BoardDescription();
