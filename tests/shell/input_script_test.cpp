// Scripted input: the file format and the frame-by-frame delivery.
#include <gtest/gtest.h>

#include "engine/window/key_table.h"
#include "shell/input_player.h"
#include "shell/input_script.h"

namespace {

// One script covers every event kind: the comment line and the blank line give no events, a "#"
// after the coordinates ends the line, and a "\r\n" ending is accepted, so 14 lines yield 12
// events.
TEST(InputScript, EveryEventKind) {
  const char *text =
      "# a comment line\n"
      "\n"
      "3 click 512 384   # a trailing comment\n"
      "1 move 0 0\r\n"
      "2 down 1023 767\n"
      "2 up 10 20\n"
      "4 rclick 5 6\n"
      "5 key escape\n"
      "5 key f12\n"
      "5 key q\n"
      "5 key 7\n"
      "6 text Hello # world\n"
      "7 focus-lost\n"
      "8 focus-gained\n";
  std::vector<HoInputEvent> events;
  std::string error;
  ASSERT_TRUE(parseInputScript(text, "in.txt", events, error)) << error;
  ASSERT_EQ(events.size(), 12u);
  // Events are stably sorted by frame: the frame 3 click, written first, lands at index 3 after
  // move (1), down (2) and up (2).
  EXPECT_EQ(events[0].frame, 1);  // sorted by frame, file order within a frame
  EXPECT_EQ(events[0].action, HoInputAction::Move);
  EXPECT_EQ(events[1].action, HoInputAction::Down);
  EXPECT_EQ(events[1].x, 1023);
  EXPECT_EQ(events[1].y, 767);
  EXPECT_EQ(events[2].action, HoInputAction::Up);
  EXPECT_EQ(events[3].action, HoInputAction::Click);
  EXPECT_EQ(events[3].line, 3);
  EXPECT_EQ(events[4].action, HoInputAction::RightClick);
  EXPECT_EQ(events[5].virtualKey, K_VK_ESCAPE);
  // Key names are lowercase: "f12" becomes code 123, a letter becomes its uppercase character, and
  // a digit keeps its own.
  EXPECT_EQ(events[6].virtualKey, 123);
  EXPECT_EQ(events[7].virtualKey, 'Q');
  EXPECT_EQ(events[8].virtualKey, '7');
  EXPECT_EQ(events[9].action, HoInputAction::Text);
  // A text event keeps the rest of its line, "#" included, so no trailing comment is cut from it.
  EXPECT_EQ(events[9].text, "Hello # world");
  EXPECT_EQ(events[10].action, HoInputAction::FocusLost);
  EXPECT_EQ(events[11].action, HoInputAction::FocusGained);
}

TEST(InputScript, ErrorsNameFileAndLine) {
  const char *cases[][2] = {
      {"0 move 1 1", "in.txt:1: '0' is not a frame number (1 or more)"},
      {"x move 1 1", "in.txt:1: 'x' is not a frame number (1 or more)"},
      {"\n\n4", "in.txt:3: event missing after frame 4"},
      {"4 jump", "in.txt:1: unknown event 'jump'"},
      {"4 click 1024 0", "in.txt:1: wants X Y within 0-1023 and 0-767"},
      {"4 click 10", "in.txt:1: wants X Y within 0-1023 and 0-767"},
      {"4 move -1 5", "in.txt:1: wants X Y within 0-1023 and 0-767"},
      {"4 key f13", "in.txt:1: unknown key 'f13'"},
      {"4 key Escape", "in.txt:1: unknown key 'Escape'"},
      {"4 key", "in.txt:1: unknown key ''"},
      {"4 text", "in.txt:1: text event without text"},
      {"4 focus-lost now", "in.txt:1: unexpected 'now'"},
  };
  for (const auto &c : cases) {
    std::vector<HoInputEvent> events;
    std::string error;
    EXPECT_FALSE(parseInputScript(c[0], "in.txt", events, error)) << c[0];
    EXPECT_EQ(error, c[1]);
    // A failed parse leaves the output vector empty.
    EXPECT_TRUE(events.empty());
  }
}

// A click or key presses in its frame and releases before the next frame, so that sampling
// once a frame sees the press.
TEST(InputPlayer, ReleasesComeTheFrameAfter) {
  std::vector<HoInputEvent> events;
  std::string error;
  // Frame 2 holds two presses, frame 3 a move, and frame 9 a text event.
  ASSERT_TRUE(parseInputScript("2 click 100 200\n2 key enter\n3 move 5 5\n9 text hi\n", "x", events, error));
  HoInputPlayer player;
  player.load(events);
  EXPECT_TRUE(player.inputsForFrame(1).empty());
  // The click is delivered as a Move to its point and then ButtonDown; "enter" maps to
  // K_VK_RETURN.
  std::vector<KSyntheticInput> two = player.inputsForFrame(2);
  ASSERT_EQ(two.size(), 3u);
  EXPECT_EQ(two[0].kind, KSyntheticKind::Move);
  EXPECT_EQ(two[1].kind, KSyntheticKind::ButtonDown);
  EXPECT_EQ(two[1].x, 100);
  EXPECT_EQ(two[1].y, 200);
  EXPECT_EQ(two[2].kind, KSyntheticKind::KeyDown);
  EXPECT_EQ(two[2].virtualKey, K_VK_RETURN);
  std::vector<KSyntheticInput> three = player.inputsForFrame(3);
  ASSERT_EQ(three.size(), 3u);
  // Frame 2's releases come first in frame 3, in press order, ahead of frame 3's own move.
  EXPECT_EQ(three[0].kind, KSyntheticKind::ButtonUp);
  EXPECT_EQ(three[1].kind, KSyntheticKind::KeyUp);
  EXPECT_EQ(three[2].kind, KSyntheticKind::Move);
  // Frames the loop never reached are passed over, not delivered late.
  std::vector<KSyntheticInput> ten = player.inputsForFrame(10);
  EXPECT_TRUE(ten.empty());
  EXPECT_TRUE(player.empty());
}

}  // namespace
