// The component core on its own: ownership, lookup, bounds, z-order and painting.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "components/core/application.h"
#include "components/core/canvas.h"
#include "components/core/faces.h"
#include "components/core/form.h"
#include "components/core/keys.h"
#include "components/core/menu.h"
#include "components/core/shape.h"
#include "components/core/stdctrls.h"
#include "support/recording_backend.h"

namespace {

// One recorded call of FillRect. The defaulted comparison goes member by member, the rectangle
// first and then the colour.
struct Fill {
  TRect Rect;
  TColor Color;
  bool operator==(const Fill&) const = default;
};

// A canvas that draws nothing and keeps what it was asked to draw, in the order asked. Fills keep
// their colour, so At can work out the picture that results; texts and pictures keep only their
// place, as strings that a test can compare with a list written out by hand.
class RecordingCanvas : public TCanvas {
 public:
  std::vector<Fill> Fills;
  void FillRect(const TRect& Rect, TColor Color) override { Fills.push_back({Rect, Color}); }
  // The text and its font are left out of the record: a test on Texts checks where a text stands
  // and from which side it reads, not what it says.
  void TextRect(const TRect& Rect, const std::string&, const TFont&, TBiDiMode Reading) override {
    Texts.push_back(Text(Rect) + (Reading == bdRightToLeft ? " from the right" : " from the left"));
  }
  std::vector<std::string> Texts;
  void StretchDraw(const TRect& Rect, const TPicture&) override {
    Pictures.push_back("stretched " + Text(Rect));
  }
  void Draw(const TRect& Rect, const TPicture&) override {
    Pictures.push_back("at its size " + Text(Rect));
  }
  std::vector<std::string> Pictures;
  // The part being repainted; all of it when unset.
  std::optional<TRect> Dirty;
  // Rectangles that merely touch do not meet, since right and bottom edges are exclusive. With
  // Dirty from column 50 to 100 and r starting at column 100, 100 < 100 fails and r is not
  // visible; an r starting at 99 would be.
  bool RectVisible(const TRect& r) const override {
    return !Dirty || (r.Left < Dirty->Right && Dirty->Left < r.Right && r.Top < Dirty->Bottom &&
                      Dirty->Top < r.Bottom);
  }

  // Writes a rectangle as left,top widthxheight, so Bounds(8, 8, 65, 57) gives "8,8 65x57".
  // Expected strings in the tests have to follow this form to the letter.
  static std::string Text(const TRect& r) {
    return std::to_string(r.Left) + "," + std::to_string(r.Top) + " " + std::to_string(r.Width()) +
           "x" + std::to_string(r.Height());
  }

  // The colour a pixel ends up with after every fill, or -1 if nothing painted it.
  long long At(int x, int y) const {
    long long c = -1;
    // There is no early end: a later fill lies over an earlier one, so the last fill that holds
    // the pixel decides its colour. This is what lets a test see the painting order.
    for (const Fill& f : Fills)
      if (f.Rect.Contains(x, y)) c = f.Color;
    return c;
  }
};

// Follows two components through both ways of dying: one is deleted by hand while its owner lives,
// the other goes with the owner.
TEST(Component, OwnsItsComponentsInCreationOrderAndFindsThemByNameInAnyCase) {
  int destroyed = 0;
  // Counts destructions through a reference, so the counter must outlive each instance. That is
  // why destroyed is declared outside the block in which the owner lives.
  struct Counted : TComponent {
    int& count;
    Counted(TComponent* owner, int& c) : TComponent(owner), count(c) {}
    ~Counted() override { ++count; }
  };
  {
    TComponent owner(nullptr);
    auto* a = new Counted(&owner, destroyed);
    a->SetName("Alpha");
    auto* b = new Counted(&owner, destroyed);
    b->SetName("beta");
    ASSERT_EQ(owner.ComponentCount(), 2);
    EXPECT_EQ(owner.Components(0), a);
    EXPECT_EQ(owner.Components(1), b);
    EXPECT_EQ(owner.FindComponent("ALPHA"), a);
    EXPECT_EQ(owner.FindComponent("Beta"), b);
    EXPECT_EQ(owner.FindComponent("gamma"), nullptr);
    EXPECT_EQ(owner.FindComponent(""), nullptr);
    EXPECT_EQ(a->Owner(), &owner);

    // A component deleted on its own has to leave its owner's list and name lookup at once. If it
    // stayed there, the owner's destructor would delete it a second time.
    delete a;
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(owner.FindComponent("alpha"), nullptr);
  }
  // One from the delete above and one from the owner's own destruction at the end of the block.
  EXPECT_EQ(destroyed, 2);
}

// The references the forms were made into do not outlive them.
TEST(Application, ItsFormsReferencesAreNullOnceItHasGone) {
  // Declared before the application and outside its block, so that the backend is still there
  // while the application is destroyed.
  TRecordingBackend backend;
  TForm* main = nullptr;
  TForm* box = nullptr;
  {
    TApplication app{backend};
    // CreateForm puts the new form into the variable it is given, and that same variable is set to
    // null when the application goes. The variable therefore has to outlive the application, as
    // both do here. The first form created becomes the main one.
    app.CreateForm<TForm>(main);
    app.CreateForm<TForm>(box);
    EXPECT_EQ(app.MainForm(), main);
    EXPECT_NE(box, nullptr);
  }
  EXPECT_EQ(main, nullptr);
  EXPECT_EQ(box, nullptr);
}

// The fixture for tests that need a window: a recording backend, an application on it and one
// empty form. The order of the members matters, since the application is built from the backend
// and must be destroyed before it.
class Controls : public ::testing::Test {
 protected:
  TRecordingBackend backend;
  TApplication app{backend};
  TForm* form = nullptr;

  // As the first form created, this is the application's main form; any box a test creates later
  // is not. The test of closing the main form rests on that.
  void SetUp() override { app.CreateForm<TForm>(form); }

  // Makes a shape owned by the form, so tests need not delete it. Each new shape stands in front
  // of the earlier ones, so the order of the calls is the z-order.
  TShape* AddShape(int l, int t, int w, int h) {
    auto* s = new TShape(form);
    s->SetBounds(l, t, w, h);
    s->SetParent(form);
    return s;
  }
};

TEST_F(Controls, MovingRepaintsTheOldAndTheNewRectangle) {
  TShape* s = AddShape(10, 20, 30, 25);
  // Drops whatever placing the shape recorded, so that the indices below count from the move
  // alone.
  backend.Repaints.clear();
  s->SetLeft(50);
  ASSERT_EQ(backend.Repaints.size(), 2u);
  EXPECT_EQ(backend.Repaints[0].Window, form);
  EXPECT_EQ(backend.Repaints[0].Rect, Bounds(10, 20, 30, 25));
  EXPECT_EQ(backend.Repaints[1].Rect, Bounds(50, 20, 30, 25));

  backend.Repaints.clear();
  // Both calls set the values the shape already has, one through a single edge and one through the
  // whole rectangle.
  s->SetTop(20);
  s->SetBounds(50, 20, 30, 25);
  EXPECT_TRUE(backend.Repaints.empty()) << "standing still repaints nothing";
}

// A handler of a drop, a menu item or a key may move a control in several steps; the window shows
// only where the control ends, so only where it was before and where it ends are repainted.
TEST_F(Controls, AHandlerRepaintsWhereAControlWasAndEndsNotThePlacesBetween) {
  TShape* s = AddShape(10, 20, 30, 25);
  TShape* target = AddShape(200, 100, 30, 25);
  TShape* inner = AddShape(300, 100, 30, 25);
  // A drop handled while another handler is still running. When this inner one ends, the move must
  // stay held until the outer one ends too, or the place at 60,70 in the last case would be
  // repainted although the shape does not stay there.
  inner->OnDragDrop = [&](TObject*, TObject*, int, int) { s->SetLeft(60); };
  TForm* box = nullptr;
  app.CreateForm<TForm>(box);
  auto* item = new TMenuItem(form);
  const TRect start = Bounds(10, 20, 30, 25), low = Bounds(10, 70, 30, 25),
              end = Bounds(60, 70, 30, 25);
  std::vector<TRect> underTheBox;
  // Runs while the box is shown modally and copies what has been repainted by then. The case with
  // a box uses it to prove that the move was let through before the box opened and not after it
  // closed.
  backend.WhileModal = [&](TForm&) {
    for (const auto& r : backend.Repaints) underTheBox.push_back(r.Rect);
  };
  struct Case {
    const char* what;
    std::function<void()> handler;
    // repaints is the full list once the handler has ended, and beforeTheBox the part of it
    // already there when the box opened. In the case with a box, the move to 60,70 gives start and
    // end before the box. The two moves after it give end and 30,70, while the stop at 10,70
    // between them is left out. Taking the shape off its parent and putting it back names low
    // twice, although the shape ends there.
    std::vector<TRect> repaints, beforeTheBox;
  } cases[] = {
      {"down, then across", [&] { s->SetTop(70), s->SetLeft(60); }, {start, end}, {}},
      {"away and back", [&] { s->SetTop(70), s->SetTop(20); }, {}, {}},
      {"a box opened after the move shows it, and a later move is held again",
       [&] { s->SetTop(70), s->SetLeft(60), box->ShowModal(), s->SetLeft(10), s->SetLeft(30); },
       {start, end, end, Bounds(30, 70, 30, 25)},
       {start, end}},
      {"off its parent and back on",
       [&] { s->SetTop(70), s->SetParent(nullptr), s->SetParent(form); },
       {start, low, low},
       {}},
      {"a drop handled inside the handler",
       [&] { s->SetTop(70), inner->DragDrop(s, 0, 0), s->SetTop(20); },
       {start, Bounds(60, 20, 30, 25)},
       {}},
  };
  // Each handler is run from three origins, since a drop, a menu item and a key enter the core by
  // different methods and each has to hold repaints back by itself.
  for (const Case& c : cases)
    for (const std::string from : {"a drop", "a menu item", "a key"}) {
      // Puts the shape back where the earlier run may have moved it from. This comes before the
      // clear, because moving it back is itself recorded as a repaint.
      s->SetBounds(10, 20, 30, 25);
      backend.Repaints.clear();
      underTheBox.clear();
      if (from == "a drop") {
        target->OnDragDrop = [&](TObject*, TObject*, int, int) { c.handler(); };
        target->DragDrop(s, 0, 0);
      } else if (from == "a menu item") {
        item->OnClick = [&](TObject*) { c.handler(); };
        item->Click();
      } else {
        // Without KeyPreview the form's OnKeyDown would not be called, and the handler would not
        // run.
        form->KeyPreview = true;
        form->OnKeyDown = [&](TObject*, TKey&, TShiftState) { c.handler(); };
        form->KeyDown('M', 0);
      }
      std::vector<TRect> repaints;
      for (const auto& r : backend.Repaints) {
        EXPECT_EQ(r.Window, form) << c.what;
        repaints.push_back(r.Rect);
      }
      EXPECT_EQ(repaints, c.repaints) << c.what << ", from " << from;
      EXPECT_EQ(underTheBox, c.beforeTheBox) << c.what;
    }
}

// A box shown modally closes as soon as it has a modal result, however it gets one; closing the
// main window ends the run instead.
TEST_F(Controls, AModalResultEndsTheBoxAndClosingTheMainFormEndsTheRun) {
  TForm* box = nullptr;
  app.CreateForm<TForm>(box);
  auto* ok = new TButton(box);
  ok->SetParent(box);
  // Clicking the button hands this result to the box it stands on, which is how the first case
  // closes the box without a handler of its own.
  ok->ModalResult = mrOk;
  struct Case {
    const char* what;
    std::function<void()> whileShown;
    int result;
    // How many times the backend is expected to be told to end the box. Setting mrNone is no
    // result and ends nothing, so that case expects 0 and ShowModal gives mrNone back.
    int ends;
  } cases[] = {
      {.what = "its button", .whileShown = [&] { ok->Click(); }, .result = mrOk, .ends = 1},
      {.what = "closed", .whileShown = [&] { box->Close(); }, .result = mrCancel, .ends = 1},
      {.what = "set to none",
       .whileShown = [&] { box->SetModalResult(mrNone); },
       .result = mrNone,
       .ends = 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    backend.ModalEnds.clear();
    backend.WhileModal = [&](TForm&) { c.whileShown(); };
    EXPECT_EQ(box->ShowModal(), c.result);
    // The vector holds c.ends copies of box: {box} for 1 and an empty list for 0. It checks both
    // which form was ended and that it was ended once.
    EXPECT_EQ(backend.ModalEnds, std::vector<TForm*>(c.ends, box));
  }
  backend.ModalEnds.clear();
  // The box is no longer shown here, so neither a result nor a close may reach the backend, and
  // closing it must not be taken for closing the main form.
  box->SetModalResult(mrOk);
  box->Close();
  EXPECT_TRUE(backend.ModalEnds.empty()) << "a box not shown has nothing to end";
  EXPECT_EQ(backend.Terminations, 0);
  form->Close();
  EXPECT_EQ(backend.Terminations, 1);
}

// Whatever takes the input from a form, a drag on it ends with no drop.
TEST_F(Controls, AFormThatLosesTheInputEndsItsDrag) {
  TShape* block = AddShape(0, 0, 10, 10);
  // With dmAutomatic a press of the left button on the shape starts the drag by itself, before any
  // movement, as the assertion after MouseDown expects.
  block->SetDragMode(dmAutomatic);
  TForm* box = nullptr;
  app.CreateForm<TForm>(box);
  // Two ways of losing the input: the window is deactivated, or a box opens over it. Each round
  // starts a new drag on the same shape, so the second also shows that the first left nothing
  // behind.
  for (const auto& lose :
       std::vector<std::function<void()>>{[&] { form->Deactivate(); }, [&] { box->ShowModal(); }}) {
    form->MouseDown(mbLeft, 5, 5);
    ASSERT_TRUE(app.DragManager().Dragging());
    lose();
    EXPECT_FALSE(app.DragManager().Dragging());
    // The mouse capture must go with the drag; if it stayed, later mouse events would still be
    // sent to the control that held it.
    EXPECT_EQ(backend.Captured, nullptr);
  }
}

TEST_F(Controls, TheLaterControlOwnsASharedPixel) {
  // below covers rows 24 to 48, above rows 0 to 24 and front rows 48 to 72, so neighbours share
  // one row. above is also narrower, starting at column 10, which leaves column 5 of row 24 to
  // below alone.
  TShape* below = AddShape(0, 24, 100, 25);
  TShape* above = AddShape(10, 0, 80, 25);
  TShape* front = AddShape(0, 48, 100, 25);
  EXPECT_EQ(form->ControlAtPos(50, 24), above) << "row 24 is shared; the later one wins";
  EXPECT_EQ(form->ControlAtPos(50, 23), above);
  EXPECT_EQ(form->ControlAtPos(5, 24), below);
  EXPECT_EQ(form->ControlAtPos(50, 48), front);
  // The last pixel of front: columns run from 0 to 99, and rows from 48 to 48 + 25 - 1 = 72. The
  // two checks after it step one pixel past each edge.
  EXPECT_EQ(form->ControlAtPos(99, 72), front);
  EXPECT_EQ(form->ControlAtPos(100, 72), nullptr) << "right edge is exclusive";
  EXPECT_EQ(form->ControlAtPos(50, 73), nullptr) << "bottom edge is exclusive";
  EXPECT_EQ(form->ControlAtPos(-1, 30), nullptr);
  // A hidden control is passed over in the search, so the shared row falls to the one behind it.
  above->SetVisible(false);
  EXPECT_EQ(form->ControlAtPos(50, 24), below);
}

TEST_F(Controls, AControlWithoutADragOverHandlerRefuses) {
  TShape* source = AddShape(0, 0, 10, 10);
  TShape* target = AddShape(20, 0, 10, 10);
  EXPECT_FALSE(target->DragOver(source, 0, 0, dsDragMove));
  // Once there is a handler, what it leaves in accept is what DragOver answers.
  target->OnDragOver = [](TObject*, TObject*, int, int, TDragState, bool& accept) {
    accept = true;
  };
  EXPECT_TRUE(target->DragOver(source, 0, 0, dsDragMove));
}

// The one way a control is dropped on, by a release of the mouse or by anything else: the
// target is asked as the pointer leaves it; only if it takes the source does what carried the
// source let go, and then the drop is told, at the same pixel of the target.
TEST_F(Controls, ADropAsksTheTargetThenLetsGoThenDrops) {
  TShape* source = AddShape(0, 0, 10, 10);
  TShape* target = AddShape(20, 0, 10, 10);
  // Gathers the callbacks in one string, so that a single comparison checks which of them ran and
  // in what order.
  std::string heard;
  const auto letGo = [&] { heard += "let go "; };
  for (const bool takes : {false, true}) {
    SCOPED_TRACE(takes);
    heard.clear();
    target->OnDragOver = [&](TObject* Sender, TObject* Source, int X, int Y, TDragState State,
                             bool& Accept) {
      EXPECT_EQ(Sender, target);
      EXPECT_EQ(Source, source);
      // The question before a drop comes with the state for leaving, not the one for moving, so a
      // handler can tell the last question from those asked on the way.
      EXPECT_EQ(State, dsDragLeave);
      heard += "asked " + std::to_string(X) + "," + std::to_string(Y) + " ";
      Accept = takes;
    };
    target->OnDragDrop = [&](TObject* Sender, TObject* Source, int X, int Y) {
      EXPECT_EQ(Sender, target);
      EXPECT_EQ(Source, source);
      heard += "dropped " + std::to_string(X) + "," + std::to_string(Y);
    };
    EXPECT_EQ(app.DragManager().Drop(*source, *target, 3, 4, letGo), takes);
    // A refusal stops after the question: neither letGo nor OnDragDrop is called, so whatever
    // carries the source still holds it.
    EXPECT_EQ(heard, takes ? "asked 3,4 let go dropped 3,4" : "asked 3,4 ");
  }
  target->OnDragOver = nullptr;
  heard.clear();
  // OnDragDrop is still set from the last round. Since nothing is heard, a missing OnDragOver is
  // enough to keep both letGo and the drop from happening.
  EXPECT_FALSE(app.DragManager().Drop(*source, *target, 3, 4, letGo));
  EXPECT_EQ(heard, "") << "a target with no OnDragOver refuses";
}

TEST_F(Controls, ShapeFillsItsBoundsAndOutlinesThemInOnePixel) {
  // The shape covers columns 16 to 160 and rows 144 to 168, as 16 + 145 = 161 and 144 + 25 = 169
  // are exclusive. The four corners must be outline, the pixels one step inside them filled, and
  // the pixels one step outside untouched, which At gives as -1.
  TShape* s = AddShape(16, 144, 145, 25);
  s->Brush.Color = clGray;
  RecordingCanvas canvas;
  form->PaintControls(canvas);
  struct Pixel {
    int x, y;
    long long color;
  } pixels[] = {
      {16, 144, clBlack}, {160, 144, clBlack}, {16, 168, clBlack}, {160, 168, clBlack},
      {17, 145, clGray},  {159, 167, clGray},  {88, 156, clGray},  {15, 150, -1},
      {161, 150, -1},     {88, 143, -1},       {88, 169, -1},
  };
  for (const Pixel& p : pixels) EXPECT_EQ(canvas.At(p.x, p.y), p.color) << p.x << "," << p.y;
}

TEST_F(Controls, ChildrenArePaintedBackToFront) {
  // back covers rows 24 to 48 and front rows 0 to 24, so the two overlap in row 24. Rows 25 and 23
  // are the first rows inside each piece and show its own brush.
  TShape* back = AddShape(0, 24, 100, 25);
  back->Brush.Color = clBlue;
  TShape* front = AddShape(10, 0, 80, 25);
  front->Brush.Color = clRed;
  RecordingCanvas canvas;
  form->PaintControls(canvas);
  EXPECT_EQ(canvas.At(50, 24), clBlack) << "the front piece's bottom outline lies on top";
  EXPECT_EQ(canvas.At(50, 25), clBlue);
  EXPECT_EQ(canvas.At(50, 23), clRed);
}

// A repaint of part of the window paints only the controls that reach into that part, the ones
// lying beneath them included.
TEST_F(Controls, ARepaintPaintsOnlyTheControlsItMeets) {
  // Each shape has a brush colour of its own, because the colour in the recorded fills is how the
  // test tells which shape was painted.
  TShape* left = AddShape(0, 0, 50, 25);
  left->Brush.Color = clRed;
  TShape* under = AddShape(100, 24, 50, 25);
  under->Brush.Color = clGreen;
  TShape* over = AddShape(100, 0, 50, 25);
  over->Brush.Color = clBlue;
  // The first part ends with row 24, which is also the first row of under, so both shapes on the
  // right are painted. The second spans rows 10 to 14 and meets over alone. The third spans
  // columns 50 to 99, between left, which ends at 49, and the others, which start at 100, so it
  // paints nothing.
  struct Case {
    TRect dirty;
    std::vector<const TShape*> painted;
  } cases[] = {
      {Bounds(100, 0, 50, 25), {under, over}},
      {Bounds(120, 10, 5, 5), {over}},
      {Bounds(50, 0, 50, 49), {}},
      {Bounds(0, 0, 480, 174), {left, under, over}},
  };
  for (const Case& c : cases) {
    RecordingCanvas canvas;
    canvas.Dirty = c.dirty;
    form->PaintControls(canvas);
    std::vector<const TShape*> painted;
    // Goes through the shapes in the order they were made, so painted lists them in that order
    // whatever order the fills came in. It shows which were painted, not what lies on top.
    for (const TShape* s : {left, under, over})
      if (std::ranges::any_of(canvas.Fills,
                              [&](const Fill& f) { return f.Color == s->Brush.Color; }))
        painted.push_back(s);
    EXPECT_EQ(painted, c.painted) << RecordingCanvas::Text(c.dirty);
  }
}

TEST_F(Controls, AnImageIsStretchedOnlyWhenAskedTo) {
  static const char* const xpm[] = {"1 1 1 1", "a c #FF0000", "a"};
  auto* image = new TImage(form);
  image->SetBounds(8, 8, 65, 57);
  image->SetParent(form);
  // One canvas serves all three paintings, so its record adds up. The first finds no picture set
  // and adds nothing, which is why two entries are expected and not three.
  RecordingCanvas canvas;
  form->PaintControls(canvas);
  image->Picture = {xpm};
  form->PaintControls(canvas);
  image->Stretch = true;
  form->PaintControls(canvas);
  EXPECT_EQ(canvas.Pictures,
            (std::vector<std::string>{"at its size 8,8 65x57", "stretched 8,8 65x57"}))
      << "an image without a picture draws nothing";
}

// Under a language read from the right, what reads so stands mirrored on a parent that reads so
// too, for the eye, the mouse and a screen reader alike, its texts from the right; what says it
// reads from the left (the board) keeps its design's place, and so does all of it in English.
TEST_F(Controls, WhatReadsFromTheRightStandsMirroredOnAParentThatDoesToo) {
  // Both directions run on the same form, so every control made in a round is deleted at its end.
  for (const TBiDiMode mode : {bdLeftToRight, bdRightToLeft}) {
    app.BiDiMode = mode;
    const bool rtl = mode == bdRightToLeft;
    form->SetClientSize(200, 100);
    auto* panel = new TPanel(form);
    panel->SetBounds(10, 10, 100, 60);
    panel->SetParent(form);
    auto* label = new TLabel(form);
    label->SetBounds(5, 5, 40, 13);
    label->SetParent(panel);
    auto* image = new TImage(form);
    image->SetBounds(60, 5, 30, 20);
    static const char* const xpm[] = {"1 1 1 1", "a c #FF0000", "a"};
    image->Picture = {xpm};
    image->Stretch = true;
    image->SetParent(panel);
    auto* latin = new TLabel(form);
    latin->SetBounds(5, 30, 40, 13);
    latin->SetBiDiMode(bdLeftToRight);
    latin->SetParent(panel);
    TShape* board = AddShape(120, 20, 30, 25);
    board->SetBiDiMode(bdLeftToRight);

    // A mirrored left edge is the parent's width less the control's left and width: 200 - 10 - 100
    // = 90 for the panel on the form, and 100 - 5 - 40 = 55 for the label on the panel.
    EXPECT_EQ(panel->ShownRect(), rtl ? Bounds(90, 10, 100, 60) : Bounds(10, 10, 100, 60));
    EXPECT_EQ(label->ShownRect(), rtl ? Bounds(55, 5, 40, 13) : Bounds(5, 5, 40, 13));
    // latin and board are set to read from the left, so they keep their place even while the
    // parent is mirrored.
    EXPECT_EQ(latin->ShownRect(), latin->BoundsRect());
    EXPECT_EQ(board->ShownRect(), board->BoundsRect());
    // Column 15 lies in the panel's design place, 10 to 109, and column 185 in its mirrored one,
    // 90 to 189. The mouse must find the panel where it is shown and nothing where it would have
    // been.
    EXPECT_EQ(form->ControlAtPos(15, 15), rtl ? nullptr : panel);
    EXPECT_EQ(form->ControlAtPos(185, 15), rtl ? panel : nullptr);
    EXPECT_EQ(form->ControlAtPos(125, 25), board);
    // These bounds are counted from the form and not from the panel, so the shown places add up:
    // 90 + 55 = 145 across when mirrored, 10 + 5 = 15 otherwise, and 10 + 5 = 15 down.
    EXPECT_EQ(label->AccessibleBounds(), rtl ? Bounds(145, 15, 40, 13) : Bounds(15, 15, 40, 13));

    RecordingCanvas canvas;
    // The panel and the form are painted one after the other onto one canvas. The panel's labels
    // are expected once each, in the panel's own coordinates, so painting the form does not paint
    // what stands on the panel.
    panel->PaintControls(canvas);
    form->PaintControls(canvas);
    EXPECT_EQ(canvas.Texts, (std::vector<std::string>{
                                rtl ? "55,5 40x13 from the right" : "5,5 40x13 from the left",
                                "5,30 40x13 from the left"}));
    // The same rule places the image at 100 - 60 - 30 = 10 when mirrored.
    EXPECT_EQ(canvas.Pictures,
              std::vector<std::string>{rtl ? "stretched 10,5 30x20" : "stretched 60,5 30x20"});
    // A pixel just inside the board's outline at its design place, which shows that it was painted
    // there in both directions.
    EXPECT_EQ(canvas.At(121, 21), clWhite);

    backend.Repaints.clear();
    // Moving to the design's left edge moves the label to the right when mirrored: 100 - 0 - 40 =
    // 60. The repaints must name the shown rectangles, or the window would refresh the wrong part
    // and leave the old label standing.
    label->SetLeft(0);
    ASSERT_EQ(backend.Repaints.size(), 2u);
    EXPECT_EQ(backend.Repaints[0].Window, panel);
    EXPECT_EQ(backend.Repaints[0].Rect, rtl ? Bounds(55, 5, 40, 13) : Bounds(5, 5, 40, 13));
    EXPECT_EQ(backend.Repaints[1].Rect, rtl ? Bounds(60, 5, 40, 13) : Bounds(0, 5, 40, 13));
    // The panel goes last, after the three controls that stand on it.
    for (TControl* c : std::vector<TControl*>{board, latin, image, label, panel}) delete c;
  }
}

TEST_F(Controls, CaptionChangesReachTheBackendOnce) {
  form->SetCaption("One");
  // A caption equal to the present one is not passed on. Nothing is cleared beforehand, so the
  // list also shows that creating the form sends no caption.
  form->SetCaption("One");
  form->SetCaption("Two");
  EXPECT_EQ(backend.Captions, (std::vector<std::string>{"One", "Two"}));
}

// What a key press does is the form's to decide, whatever shows it: the menu's shortcuts first,
// then the form's own OnKeyDown if it previews keys, then Enter with a modifier, which presses
// no button, then Esc for a Cancel button. During a drag every key is used up and none of
// these acts.
TEST_F(Controls, AKeyGoesToTheShortcutThenThePreviewThenTheCancelButton) {
  std::string heard;
  auto* menu = new TMainMenu(form);
  auto* item = new TMenuItem(form);
  item->ShortCut = ShortCut('N', ssCtrl);
  item->OnClick = [&](TObject*) { heard += "item "; };
  menu->Items().Add(item);
  form->Menu = menu;
  // The Cancel button stands on a panel and not on the form itself, so Esc must find it among
  // nested controls too.
  auto* panel = new TPanel(form);
  panel->SetParent(form);
  auto* cancel = new TButton(form);
  cancel->SetParent(panel);
  // Gives the form a result when the button is clicked, so the loop can tell a real click from a
  // mere call of the handler.
  cancel->ModalResult = mrCancel;
  cancel->OnClick = [&](TObject*) { heard += "cancel "; };
  TShape* block = AddShape(0, 0, 10, 10);
  block->SetDragMode(dmAutomatic);

  struct Case {
    const char* what;
    TKey key;
    TShiftState shift;
    bool preview;   // the form previews keys
    bool takes;     // and its handler uses the key up
    bool isCancel;  // the form's button is its Cancel button
    bool dragging;  // a drag is under way
    bool used;      // what KeyDown says
    std::string heard;
  } cases[] = {
      {"a shortcut", 'N', ssCtrl, true, true, true, false, true, "item "},
      {"a shortcut from the keypad", 'N', ssCtrl | ssKeypad, false, false, true, false, true,
       "item "},
      {"Meta makes no shortcut", 'N', ssCtrl | ssMeta, false, false, true, false, false, ""},
      {"other modifiers make another", 'N', ssCtrl | ssShift, false, false, true, false, false, ""},
      {"no key makes none", 0, ssCtrl, false, false, true, false, false, ""},
      {"nor reaches a previewing form", 0, 0, true, false, true, false, false, ""},
      {"a previewing form hears the rest", 'Q', 0, true, false, true, false, false, "preview "},
      {"and may use it up", 'Q', 0, true, true, true, false, true, "preview "},
      {"without preview it hears nothing", 'Q', 0, false, true, true, false, false, ""},
      {"Esc clicks the Cancel button", vkEscape, 0, false, false, true, false, true, "cancel "},
      {"Esc from the keypad too", vkEscape, ssKeypad, false, false, true, false, true, "cancel "},
      {"the preview comes first", vkEscape, 0, true, true, true, false, true, "preview "},
      {"Esc with a modifier does not", vkEscape, ssShift, false, false, true, false, false, ""},
      {"Esc without a Cancel button", vkEscape, 0, false, false, false, false, false, ""},
      {"Enter alone is left to the focused button", vkReturn, 0, false, false, true, false, false,
       ""},
      {"and from the keypad", vkReturn, ssKeypad, false, false, true, false, false, ""},
      {"Enter with Shift presses nothing", vkReturn, ssShift, false, false, true, false, true, ""},
      {"nor with Ctrl on the keypad", vkReturn, ssCtrl | ssKeypad, false, false, true, false, true,
       ""},
      {"nor with Alt, after the preview", vkReturn, ssAlt, true, false, true, false, true,
       "preview "},
      {"during a drag a shortcut is used up", 'N', ssCtrl, true, true, true, true, true, ""},
      {"and Esc", vkEscape, 0, true, true, true, true, true, ""},
      {"and any key", 'Q', 0, true, false, true, true, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    heard.clear();
    // The case before may have clicked Cancel and left mrCancel; without this reset the check of
    // the result would see the old one.
    form->SetModalResult(mrNone);
    form->KeyPreview = c.preview;
    form->OnKeyDown = [&, c](TObject* Sender, TKey& Key, TShiftState Shift) {
      EXPECT_EQ(Sender, form);
      EXPECT_EQ(Key, c.key);
      EXPECT_EQ(Shift, c.shift);
      heard += "preview ";
      // The key is passed by reference, and setting it to 0 marks it as used up. KeyDown then
      // answers true and goes no further, so an Esc taken here does not reach the Cancel button.
      if (c.takes) Key = 0;
    };
    cancel->Cancel = c.isCancel;
    // Starts a drag by pressing on the block in the form's corner; the assertion makes sure that
    // it did, and that no drag is left over in the other cases.
    if (c.dragging) form->MouseDown(mbLeft, 5, 5);
    ASSERT_EQ(app.DragManager().Dragging(), c.dragging);
    EXPECT_EQ(form->KeyDown(c.key, c.shift), c.used);
    EXPECT_EQ(heard, c.heard);
    EXPECT_EQ(form->ModalResult(), c.heard == "cancel " ? mrCancel : mrNone);
    // Ends the drag before the next case, whose key would otherwise be used up by it.
    app.DragManager().CancelDrag();
  }
  // On a form without buttons, Enter with a modifier is left to whatever shows the form.
  form->KeyPreview = false;
  // A hidden button does not count. The same Shift and Enter answered true in the table while the
  // button was visible.
  cancel->SetVisible(false);
  EXPECT_FALSE(form->KeyDown(vkReturn, ssShift));
}

// A key means what the layout types, but for the keys the game needs and the layout does not
// type: the digit row's digits on AZERTY (without Shift, or with the Shift it needs for them),
// and the letters' places on a layout of another script than Latin.
TEST(Keys, AKeyMeansWhatItTypesOrWhereItIsWhereTheLayoutTypesNoneOfTheGamesKeys) {
  struct Case {
    const char* what;
    // A key of 0 means that the layout's character is none of the named keys, and a place of 0
    // that no place is known, as for the keypad. Shift is dropped where it was needed to type the
    // digit of that place, but kept on the keypad and where it types another sign, such as !. The
    // Russian and Greek characters look like Latin T and N but are letters of their own scripts;
    // typed anew as Latin ones they would test something else.
    TKeyPress press;  // key, character, place, modifiers
    TKeyMeaning meaning;
  } cases[] = {
      {"a digit typed at its place", {'1', U'1', '1', 0}, {'1', 0}},
      {"AZERTY's & at the 1", {0, U'&', '1', 0}, {'1', 0}},
      {"AZERTY's 3 with the Shift it needs", {'3', U'3', '3', ssShift}, {'3', 0}},
      {"and with Ctrl as well", {'3', U'3', '3', ssCtrl | ssShift}, {'3', ssCtrl}},
      {"US Shift+1, which types !", {0, U'!', '1', ssShift}, {'1', ssShift}},
      {"the keypad's 1", {'1', U'1', 0, ssKeypad}, {'1', ssKeypad}},
      {"keeps its Shift", {'1', U'1', 0, ssKeypad | ssShift}, {'1', ssKeypad | ssShift}},
      {"Russian Ctrl+Т at N", {0, U'Т', 'N', ssCtrl}, {'N', ssCtrl}},
      {"with Shift too", {0, U'Т', 'N', ssCtrl | ssShift}, {'N', ssCtrl | ssShift}},
      {"Greek Ctrl+Ν at N", {0, U'Ν', 'N', ssCtrl}, {'N', ssCtrl}},
      {"Hebrew Ctrl+ש at A", {0, U'ש', 'A', ssCtrl}, {'A', ssCtrl}},
      {"AZERTY's Q at A is Q", {'Q', U'Q', 'A', ssCtrl}, {'Q', ssCtrl}},
      {"Dvorak's ' at Q is none", {0, U'\'', 'Q', ssCtrl}, {0, ssCtrl}},
      {"Turkish F's Ğ at E is none", {0, U'Ğ', 'E', ssCtrl}, {0, ssCtrl}},
      {"a symbol at a letter is none", {0, U'€', 'E', 0}, {0, 0}},
      {"F1", {vkF1, 0, 0, 0}, {vkF1, 0}},
      {"a key without a name nor a place", {0, U'ж', 0, ssCtrl}, {0, ssCtrl}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TKeyMeaning meaning = MeaningOf(c.press);
    EXPECT_EQ(meaning.Key, c.meaning.Key);
    EXPECT_EQ(meaning.Shift, c.meaning.Shift);
  }
}

TEST(Keys, ACaptionReadsWithoutTheMarkOfItsAccessLetter) {
  const struct {
    std::string caption, reads;
  } cases[] = {
      {"&File", "File"}, {"New &Game", "New Game"}, {"OK", "OK"}, {"Fish && Chips", "Fish & Chips"},
      {"&&&A", "&A"},    {"End&", "End"},           {"&", ""},    {"", ""},
  };
  // A doubled mark stands for a real ampersand and a single one is dropped. In "&&&A" the first
  // two give "&" and the third marks the A, so "&A" is left.
  for (const auto& c : cases) EXPECT_EQ(WithoutAccessMark(c.caption), c.reads) << c.caption;
}

// A face the forms name and the desktop lacks is shown in the first stand-in at which every text
// fits its label or button: the narrowest at the full size first, then a pixel smaller, and so
// on; the face that is there is left alone.
TEST(Faces, AMissingFaceIsShownInTheFirstStandInThatFitsEveryText) {
  // Of the faces the backend has, each character is so many pixels narrower than the size.
  struct TFaces : TRecordingBackend {
    // Each face the desktop has, with the pixels to take off the size for the width of one
    // character: at 11 pixels, a face listed with 5 is 6 wide for each character.
    std::vector<std::pair<std::string, int>> Narrower;
    bool HasFace(const std::string& Name) override {
      return std::ranges::any_of(Narrower, [&](const auto& f) { return f.first == Name; });
    }
    // The size is taken without its sign, as a font's Height may be negative. The room is ignored,
    // so texts are measured as a single line.
    TSize TextRectExtent(const TFont& Font, const std::string& Text, TSize) override {
      const auto face = std::ranges::find(Narrower, Font.Name, &std::pair<std::string, int>::first);
      return {(std::abs(Font.Height) - face->second) * static_cast<int>(Text.size()), 13};
    }
  };
  const std::string condensed = "DejaVu Sans Condensed", narrow = "Liberation Sans Narrow";
  // In order of preference. The first two point into the strings above, which therefore have to
  // live as long as this array is used.
  const char* const standIns[] = {condensed.c_str(), narrow.c_str(), "Liberation Sans"};
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, int>> faces;
    // The width of the label, which holds ten characters. At 11 pixels the condensed face needs 60
    // and the narrow one 50, so a room of 60 takes the first and a room of 50 the second. With the
    // condensed face alone, a room of 50 is met one pixel smaller, as (10 - 5) * 10 = 50. At a
    // room of 20 it would still need 30 at three pixels smaller.
    int room;
    // Empty when the named face is there. When nothing fits there is still an entry, with an empty
    // Face, so the two outcomes can be told apart.
    std::vector<TStandIn> chosen;
  } cases[] = {
      {.what = "the face is there",
       .faces = {{"MS Sans Serif", 5}, {condensed, 5}},
       .room = 20,
       .chosen = {}},
      {.what = "the first stand-in fits",
       .faces = {{condensed, 5}, {narrow, 6}},
       .room = 60,
       .chosen = {{.Name = "MS Sans Serif", .Face = condensed, .Smaller = 0, .Pixels = 11}}},
      {.what = "a later one at the full size before a smaller first",
       .faces = {{condensed, 5}, {narrow, 6}},
       .room = 50,
       .chosen = {{.Name = "MS Sans Serif", .Face = narrow, .Smaller = 0, .Pixels = 11}}},
      {.what = "smaller, when none fits at the full size",
       .faces = {{condensed, 5}},
       .room = 50,
       .chosen = {{.Name = "MS Sans Serif", .Face = condensed, .Smaller = 1, .Pixels = 10}}},
      {.what = "none fits even three pixels smaller",
       .faces = {{condensed, 5}, {"Liberation Sans", 0}},
       .room = 20,
       .chosen = {{.Name = "MS Sans Serif", .Face = "", .Smaller = 0, .Pixels = 0}}},
      {.what = "a face not among the stand-ins is not tried",
       .faces = {{"Unlisted Narrow", 10}},
       .room = 20,
       .chosen = {{.Name = "MS Sans Serif", .Face = "", .Smaller = 0, .Pixels = 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TFaces backend;
    backend.Narrower = c.faces;
    TApplication app{backend};
    TForm* box = nullptr;
    app.CreateForm<TForm>(box);
    // The label is owned by the box but given no parent, so its text has to be found through the
    // box's components.
    auto* wide = new TLabel(box);
    wide->SetBounds(0, 0, c.room, 13);
    wide->SetCaption("0123456789");
    // Two characters in 75 pixels fit in each case, so the label alone decides the choice.
    auto* button = new TButton(box);
    button->Caption = "OK";
    button->SetBounds(0, 0, 75, 25);
    EXPECT_EQ(ChooseStandIns(app, backend, standIns), c.chosen);
  }
}

// A label whose text does not fit takes the room it needs, the box's arrangement kept: wider up
// to the panel's right margin first, then taller, pushing down what lies below it; a word wider
// than the panel widens the panel and the box, the OK button staying in the middle below.
TEST(Faces, ALabelGrowsToItsTextAndItsBoxWithIt) {
  // Each character is 5 pixels wide, a line 13 high; lines break between words.
  struct TWords : TRecordingBackend {
    // Breaks the text as it fills each line. Two words of 20 characters are 100 pixels each, and
    // as 100 + 5 + 100 exceeds the room, the answer is 100 wide and 26 high.
    TSize TextRectExtent(const TFont&, const std::string& Text, TSize Room) override {
      int widest = 0, width = 0, lines = 1;
      std::size_t start = 0;
      // The end of the text is included, so an empty text still makes one round and measures as
      // one line of no width.
      while (start <= Text.size()) {
        const std::size_t end = std::min(Text.find(' ', start), Text.size());
        const int word = 5 * static_cast<int>(end - start);
        // A line is broken only once it holds something. A word wider than the room therefore
        // stands alone at its full width, which is what tells the caller that the panel must grow.
        if (width > 0 && width + 5 + word > Room.cx) {
          ++lines;
          width = word;
        } else {
          width += (width > 0 ? 5 : 0) + word;
        }
        widest = std::max(widest, width);
        start = end + 1;
      }
      return {widest, 13 * lines};
    }
  };
  struct Case {
    const char* what;
    std::string text;
    // The label may grow to 169 pixels, the panel's 185 less 8 on either side. Thirty characters
    // take 150 and fit on one line. Two words of 100 do not, so the label gains a line, and the 13
    // pixels move below, the panel's bottom, the button and the client height alike. A word of 200
    // needs a panel of 216, which is 31 more; the box widens by the same 31, and the button moves
    // by half of it, 15, from 63 to 78.
    TRect label, below, panel, ok;
    TSize client;
  } cases[] = {
      {"it fits",
       "ab cd",
       Bounds(8, 16, 80, 13),
       Bounds(8, 40, 80, 13),
       Bounds(8, 8, 185, 60),
       Bounds(63, 80, 75, 25),
       {202, 113}},
      {"wider, up to the margin",
       std::string(30, 'a'),
       Bounds(8, 16, 150, 13),
       Bounds(8, 40, 80, 13),
       Bounds(8, 8, 185, 60),
       Bounds(63, 80, 75, 25),
       {202, 113}},
      {"taller once as wide as the panel lets it",
       "aaaaaaaaaaaaaaaaaaaa bbbbbbbbbbbbbbbbbbbb",
       Bounds(8, 16, 100, 26),
       Bounds(8, 53, 80, 13),
       Bounds(8, 8, 185, 73),
       Bounds(63, 93, 75, 25),
       {202, 126}},
      {"a word wider than the panel",
       std::string(40, 'a'),
       Bounds(8, 16, 200, 13),
       Bounds(8, 40, 80, 13),
       Bounds(8, 8, 216, 60),
       Bounds(78, 80, 75, 25),
       {233, 113}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TWords backend;
    TApplication app{backend};
    TForm* box = nullptr;
    app.CreateForm<TForm>(box);
    box->SetClientSize(202, 113);
    auto* panel = new TPanel(box);
    panel->SetBounds(8, 8, 185, 60);
    panel->SetParent(box);
    auto* picture = new TImage(box);
    picture->SetBounds(120, 8, 57, 57);
    picture->SetParent(panel);
    auto* label = new TLabel(box);
    label->SetBounds(8, 16, 80, 13);
    label->SetCaption(c.text);
    label->SetParent(panel);
    auto* below = new TLabel(box);
    below->SetBounds(8, 40, 80, 13);
    // Without a caption this label needs no room, yet it is expected to stay 80 wide: a label is
    // not shrunk to its text, just as "ab cd" keeps its 80 although it needs 25.
    below->SetParent(panel);
    auto* ok = new TButton(box);
    ok->SetBounds(63, 80, 75, 25);
    // The button stands on the box and not on the panel, so it has to be moved when the panel
    // above it grows.
    ok->SetParent(box);
    GrowLabelsToTexts(app, backend, {});
    EXPECT_EQ(label->BoundsRect(), c.label);
    EXPECT_EQ(below->BoundsRect(), c.below);
    // The picture keeps its place in each case, even where the label grows past column 120, at
    // which the picture begins.
    EXPECT_EQ(picture->BoundsRect(), Bounds(120, 8, 57, 57));
    EXPECT_EQ(panel->BoundsRect(), c.panel);
    EXPECT_EQ(ok->BoundsRect(), c.ok);
    EXPECT_EQ(TSize(box->ClientWidth(), box->ClientHeight()), c.client);
  }
}

TEST(Title, TheProgramsNameAndTitleFromItsFile) {
  struct Case {
    // The name is what follows the last slash, so a path that ends in one has none. The title
    // stops at the name's first dot, not the last, so "My.Game.v2" gives "My" and ".hidden" gives
    // nothing; dots in directories do not count.
    std::string path, name, title;
  } cases[] = {
      {"/usr/games/quindle", "quindle", "quindle"},
      {"/opt/Quindle.EXE", "Quindle.EXE", "Quindle"},
      {"QUINDLE", "QUINDLE", "Quindle"},
      {"/home/p/My.Game.v2", "My.Game.v2", "My"},
      {"./a.b.c", "a.b.c", "a"},
      {"/x/.hidden", ".hidden", ""},
      {"", "", ""},
      {"/dir.with.dots/NoDot", "NoDot", "Nodot"},
      {"/trailing/", "", ""},
      {std::string(100000, 'Q'), std::string(100000, 'Q'), "Q" + std::string(99999, 'q')},
      {"\xff\xfe\xC3\x89T\x80", "\xff\xfe\xC3\x89T\x80", "\xff\xfe\xC3\x89t\x80"},
      {"\xC3\x89LAN", "\xC3\x89LAN", "\xC3\x89lan"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProgramName(c.path), c.name) << c.path;
    // The first byte stays as it is and the ASCII capitals after it become small, so "quindle" is
    // not given a capital. The rule works on bytes: in the last row the two bytes of É stay
    // untouched, the first of them counts as the first letter, and LAN becomes lan.
    EXPECT_EQ(TitleFromExeName(c.path), c.title) << c.path;
  }
}

}  // namespace
