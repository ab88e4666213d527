// The puzzle's rules on the pieces' own properties: the link codes that chain each pile, the
// drop test, the move and New Game.
#include "model/board.h"

#include <algorithm>

#include "components/core/fault.h"

std::int32_t MoveCount = 0;

namespace {

constexpr char NoPiece = 'X';

char LetterOf(const TShape& Piece) { return Piece.Name().front(); }
char BeneathOf(const TShape& Piece) { return Piece.Hint()[0]; }
char AboveOf(const TShape& Piece) { return Piece.Hint()[1]; }
std::string Code(char Beneath, char Above) { return {Beneath, Above}; }

}  // namespace

TBoard::TBoard(const std::array<TShape*, Blocks>& ABlocks, const std::array<TShape*, Piles>& ABases)
    : FBlocks(ABlocks), FBases(ABases) {
  auto remember = [](const TShape& Piece) -> TStart {
    return {Piece.Left(), Piece.Top(), Piece.Hint(), Piece.DragMode()};
  };
  for (int k = 0; k < Blocks; ++k) FStart[k] = remember(*FBlocks[k]);
  for (int p = 0; p < Piles; ++p) FStart[Blocks + p] = remember(*FBases[p]);
  auto name = [this](TShape* Piece) {
    const char letter = NameCase(LetterOf(*Piece));
    ALWAYS_ASSERT(letter >= 'A' && letter <= 'Z');
    FNamed[letter - 'A'] = Piece;
  };
  std::ranges::for_each(FBlocks, name);
  std::ranges::for_each(FBases, name);
}

TShape& TBoard::Piece(char Letter) const {
  TShape* piece = Linked(Letter);
  ALWAYS_ASSERT(piece);
  return *piece;
}

// The piece a letter of a link code names, or null for X.
TShape* TBoard::Linked(char Letter) const {
  const char name = NameCase(Letter);
  if (name == NoPiece || name < 'A' || name > 'Z') return nullptr;
  return FNamed[name - 'A'];
}

TShape* TBoard::Find(const TObject* Object) const {
  for (TShape* piece : FBlocks)
    if (piece == Object) return piece;
  for (TShape* piece : FBases)
    if (piece == Object) return piece;
  return nullptr;
}

bool TBoard::IsBlock(const TShape& Piece) const {
  return std::find(FBlocks.begin(), FBlocks.end(), &Piece) != FBlocks.end();
}

TShape& TBoard::Base(int Pile) const {
  ALWAYS_ASSERT(Pile >= 0 && Pile < Piles);
  return *FBases[static_cast<std::size_t>(Pile)];
}

std::vector<TShape*> TBoard::BlocksOn(int Pile) const {
  std::vector<TShape*> blocks;
  for (TShape* piece = Above(Base(Pile)); piece; piece = Above(*piece)) blocks.push_back(piece);
  return blocks;
}

TShape& TBoard::TopOfPile(int Pile) const {
  TShape* top = &Base(Pile);
  while (TShape* above = Above(*top)) top = above;
  return *top;
}

int TBoard::PileOf(const TShape& Piece) const {
  const TShape* piece = &Piece;
  while (BeneathOf(*piece) != NoPiece) piece = &this->Piece(BeneathOf(*piece));
  return static_cast<int>(std::find(FBases.begin(), FBases.end(), piece) - FBases.begin());
}

TShape* TBoard::Above(const TShape& Piece) const { return Linked(AboveOf(Piece)); }

// Each block rests its bottom row on the top row of the piece beneath it.
TRect TBoard::PileBounds(int Pile) const {
  TRect column = Base(Pile).BoundsRect();
  for (const TShape* block : FBlocks) column.Top -= block->Height() - 1;
  return column;
}

// That alone rules out the block's own pile, the block itself, covered pieces and narrower
// blocks.
bool TBoard::MayDrop(const TShape& Source, const TShape& Target) const {
  return AboveOf(Target) == NoPiece && Source.Width() < Target.Width();
}

bool TBoard::Move(TShape& Source, TShape& Target) {
  // Rest the block's bottom row on the target's top row, centred on it.
  Source.SetTop(Target.Top() - Source.Height() + 1);
  Source.SetLeft(Target.Left() + Target.Width() / 2 - Source.Width() / 2);
  // Uncover the piece the block stood on; read before the block's own code is rewritten.
  TShape& old = Piece(BeneathOf(Source));
  if (IsBlock(old)) old.SetDragMode(dmAutomatic);
  old.SetHint(Code(BeneathOf(old), NoPiece));
  Source.SetHint(Code(LetterOf(Target), NoPiece));
  Target.SetHint(Code(BeneathOf(Target), LetterOf(Source)));
  Target.SetDragMode(dmManual);
  // The count goes on past the largest 32-bit number to the most negative one, as a 32-bit
  // register does, rather than into undefined behaviour.
  MoveCount = static_cast<std::int32_t>(static_cast<std::uint32_t>(MoveCount) + 1);
  return !Above(Base(0)) && !Above(Base(1));
}

// In this order: each block's row then its column, narrowest first; the link codes and drag
// modes of the blocks, then the codes of the bases; the count. Sizes and colours are never
// touched, nor the bases' drag modes.
void TBoard::NewGame() {
  for (int k = 0; k < Blocks; ++k) {
    FBlocks[k]->SetTop(FStart[k].Top);
    FBlocks[k]->SetLeft(FStart[k].Left);
  }
  for (int k = 0; k < Blocks; ++k) {
    FBlocks[k]->SetHint(FStart[k].Hint);
    FBlocks[k]->SetDragMode(FStart[k].DragMode);
  }
  for (int p = 0; p < Piles; ++p) FBases[p]->SetHint(FStart[Blocks + p].Hint);
  MoveCount = 0;
}
