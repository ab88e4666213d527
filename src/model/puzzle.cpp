// The puzzle: New Game, the drop test and the move, as the main window's handlers. They work on
// the pieces' own properties and MoveCount alone.
#include <cstdint>
#include <string>

#include "windows/aboutboxes.h"
#include "windows/form1.h"

namespace {

TShape* AsPiece(TObject* Object) { return dynamic_cast<TShape*>(Object); }

// The blocks are named A to E, the bases L, M and R.
bool IsBlock(const TShape& Piece) { return Piece.Name() <= "E"; }

}  // namespace

TShape& TForm1::Piece(char Letter) const {
  return static_cast<TShape&>(*FindComponent(std::string(1, Letter)));
}

// Back to the start from any position, in this order: each block's row then its column, A to
// E; the link codes and drag modes of the blocks, A to E, then the codes of the bases; the
// count; the caption. Sizes and colours are never touched, nor the bases' drag modes.
void TForm1::NewGame1Click(TObject*) {
  for (const TPieceDesign& d : Form1Pieces) {
    TShape& piece = Piece(d.Name[0]);
    if (!IsBlock(piece)) continue;
    piece.SetTop(d.Top);
    piece.SetLeft(d.Left);
  }
  for (const TPieceDesign& d : Form1Pieces) {
    TShape& piece = Piece(d.Name[0]);
    piece.SetHint(d.Hint);
    if (IsBlock(piece)) piece.SetDragMode(d.DragMode);
  }
  MoveCount = 0;
  SetCaption(Form1Caption);
  // A block picked up with the keys goes back with the game it was picked up in.
  PutBack();
  BoardChanged();
}

// A block may go onto a piece with nothing on it that is wider than the block. That alone
// rules out the block's own pile, the block itself, covered pieces and narrower blocks.
void TForm1::RDragOver(TObject* Sender, TObject* Source, int, int, TDragState, bool& Accept) {
  TShape* target = AsPiece(Sender);
  TShape* source = AsPiece(Source);
  Accept = target && source && target->Hint()[1] == 'X' && source->Width() < target->Width();
}

void TForm1::RDragDrop(TObject* Sender, TObject* Source, int, int) {
  TShape* target = AsPiece(Sender);
  TShape* source = AsPiece(Source);
  if (!target || !source) return;
  // Rest the block's bottom row on the target's top row, centred on it.
  source->SetTop(target->Top() - source->Height() + 1);
  source->SetLeft(target->Left() + target->Width() / 2 - source->Width() / 2);
  // Uncover the piece the block stood on; read before the block's own code is rewritten.
  TShape& old = Piece(source->Hint()[0]);
  if (IsBlock(old)) old.SetDragMode(dmAutomatic);
  old.SetHint(std::string{old.Hint()[0], 'X'});
  source->SetHint(target->Name() + "X");
  target->SetHint(std::string{target->Hint()[0]} + source->Name());
  target->SetDragMode(dmManual);
  // The count goes on past the largest 32-bit number to the most negative one, as a 32-bit
  // register does, rather than into undefined behaviour.
  MoveCount = static_cast<std::int32_t>(static_cast<std::uint32_t>(MoveCount) + 1);
  SetCaption(std::string(Form1Caption) + " - Moves : " + std::to_string(MoveCount));
  // A screen reader hears of the move before a box can open.
  BoardChanged();
  if (Piece('L').Hint() == "XX" && Piece('M').Hint() == "XX") AboutBox2->ShowModal();
}
