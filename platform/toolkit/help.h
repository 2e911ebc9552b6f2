// The game's own help: a table of topics shown in a help window or in a small pop-up, and
// the context-help mode in which the next click on a control shows that control's topic.
//
//     SetHelpTopic(1, "Ayuda", "Texto...");
//     SetHelpContents({1, 2, 3});        // what the help window lists for the player to choose
//     ShowHelp(1);                       // the help window, the call returns at once
//     Bot_QueEs.Click = [] { EnterContextHelp(); };  // the next click shows a pop-up topic
//
// The help window stands on its own beside the game's windows: its contents on the left, the
// chosen topic on the right, a close button under them; Esc closes it too. Texts are plain,
// paragraphs separated by an empty line.
//
// In context-help mode the pointer is the help pointer; the next press on any control of
// any window does not reach the control: it leaves the mode and passes the control's
// WhatsThisHelpID (or the nearest container's that is not 0) to the handler, which shows
// ShowHelpPopup(topic) unless the game installs its own. Esc leaves the mode.
#pragma once

#include <functional>
#include <string>
#include <vector>

void SetHelpTopic(int topic, const std::string& title, const std::string& text);
void SetHelpContents(const std::vector<int>& topics);
// The help window's caption and its close button's (English until the program gives its own).
void SetHelpWindowCaptions(const std::string& window, const std::string& closeButton);
void ClearHelpTopics();  // the topics and the contents

// Opens (or brings up) the help window with the topic; an unknown topic shows an empty page.
void ShowHelp(int topic);
// A small window at the pointer with the topic; it closes at the next click or key.
void ShowHelpPopup(int topic);
void CloseHelp();  // closes the help window and the pop-up

void EnterContextHelp();
void LeaveContextHelp();
bool InContextHelp();
void SetContextHelpHandler(std::function<void(int helpId)> handler);  // nullptr: ShowHelpPopup

// What the help windows show, for tests: the title and text on screen, "" when closed.
std::string ShownHelpTitle();
std::string ShownHelpText();
std::string ShownHelpPopupTitle();
std::string ShownHelpPopupText();
std::vector<std::string> ShownHelpContents();  // the titles the help window lists, empty when closed
