// The puzzle's handlers on the main window: New Game, the drop test and the move, made by the
// board over the pieces. The window then writes its caption, tells a screen reader and, when a
// move completes the puzzle, opens the completion box.
#include "windows/aboutboxes.h"
#include "windows/boardreading.h"
#include "windows/form1.h"
#include "windows/keyboardplay.h"

void TForm1::NewGame1Click(TObject*) {
  FBoard->NewGame();
  SetCaption(Form1Caption);
  // A block picked up with the keys goes back with the game it was picked up in, and the new
  // game says so.
  const TShape* held = FKeyboardPlay->PickedUp();
  FKeyboardPlay->PutBack();
  FBoardReading->NewGame(held);
}

void TForm1::RDragOver(TObject* Sender, TObject* Source, int, int, TDragState, bool& Accept) {
  const TShape* target = FBoard->Find(Sender);
  const TShape* source = FBoard->Find(Source);
  Accept = target && source && FBoard->MayDrop(*source, *target);
}

// The caption counts the move, a screen reader hears of it with the count, made by mouse or by
// keys alike, and then, if it completed the puzzle, the completion box opens.
void TForm1::RDragDrop(TObject* Sender, TObject* Source, int, int) {
  TShape* target = FBoard->Find(Sender);
  TShape* source = FBoard->Find(Source);
  if (!target || !source) return;
  const bool completed = FBoard->Move(*source, *target);
  SetCaption(MovesCaption(MoveCount));
  FBoardReading->Moved(*source, MoveCount, completed);
  if (completed) AboutBox2->ShowModal();
}
