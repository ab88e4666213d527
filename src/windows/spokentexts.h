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
  TContextText Colour;      // in the short sentences of play, first of all: "red"
};

// The screen reader's names. Piles count 0 to 2 from the left.
std::string BoardName();
// A pile as a screen reader says it as the player comes to it: its top block first and the
// count of its blocks, given from the bottom up, with the block the player holds (null for none).
std::string PileName(int Pile, const std::vector<const TBlockWords*>& Blocks,
                     const TBlockWords* Held);
// What a screen reader says of a pile after its name, which a player who goes on does not wait
// for: each of its blocks from the bottom up; nothing for an empty pile.
std::string PileDescription(const std::vector<const TBlockWords*>& Blocks);
enum TBlockState { bsStill, bsMovable, bsPickedUp };
// The block, the pile it is on, the block on top of it (null for none) and what the player can
// do with it.
std::string BlockName(const TBlockWords& Block, int Pile, const TBlockWords* Above,
                      TBlockState State);

// What a screen reader says as the game is played, each sentence what happened first, with the
// block and the pile, for a player who goes on before it is over: a block picked up from a pile,
// a try at an empty pile, a move and the count of moves (completing the puzzle in the fewest moves
// there can be, or not), a drop by keys refused for the block on top of a pile, a block dropped
// with the mouse that stays on its pile (refused for the block on top of another, Top, or null for
// another reason), a block put back, a new game (with the block held put back, null for none), a
// pile chosen by going round from one end to the other, and how to play by keys.
std::string PickedUpText(const TBlockWords& Block, int Pile);
std::string NothingToPickUpText(int Pile);
std::string MovedText(const TBlockWords& Block, int Pile, int Moves, bool Fewest);
std::string RefusedText(const TBlockWords& Block, const TBlockWords& Top);
std::string StaysText(const TBlockWords& Block, int Pile, const TBlockWords* Top);
std::string PutBackText(const TBlockWords& Block, int Pile);
std::string NewGameText(const TBlockWords* PutBack);
std::string WrappedText(const std::string& Pile);
std::string BoardDescription();

// What a screen reader says when the player asks: the whole board, each pile from the top (Piles
// holds each pile's blocks from the bottom up), with the block held (null for none); and the
// count of moves made.
std::string BoardText(const std::vector<std::vector<const TBlockWords*>>& Piles,
                      const TBlockWords* Held);
std::string MovesText(int Moves);
