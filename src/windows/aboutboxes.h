#pragma once

#include <string>

#include "components/core/form.h"
#include "components/core/stdctrls.h"

// The three boxes the game shows over its main window, each modal, each captioned "About":
// what the program is, the rules, and the congratulation on a finished puzzle.

class TAboutBox : public TForm {
 public:
  explicit TAboutBox(TComponent* AOwner);

  TPanel* Panel1;
  TImage* ProgramIcon;
  TLabel* ProductName;
  TLabel* Version;
  TLabel* Copyright;
  TLabel* Comments;
  TButton* OKButton;
};

class TAboutBox1 : public TForm {
 public:
  explicit TAboutBox1(TComponent* AOwner);

  TPanel* Panel1;
  TLabel* Label1;
  TLabel* Label2;
  TLabel* Label3;
  TLabel* Label5;
  TLabel* Label4;
  TButton* OKButton;
};

class TAboutBox2 : public TForm {
 public:
  explicit TAboutBox2(TComponent* AOwner);

  TPanel* Panel1;
  TLabel* ProductName;
  TLabel* Version;
  TLabel* Label1;
  TButton* OKButton;

  // Runs each time the box is shown: puts the count of moves into the sentence.
  void FormCreate(TObject* Sender);
};

// The completion box's sentence, whole, with the count of moves, in the player's language. In
// English the box shows it in the design's two labels; in another language (Translating()) it
// takes the room it needs.
std::string CompletionSentence(int Moves);

// What this program is; the rules; the box that congratulates the player on a finished game.
extern TForm* AboutBox;
extern TForm* AboutBox1;
extern TForm* AboutBox2;
