#pragma once

#include <string>

#include "app/commandline.h"

// The program's start, up to Qt's: what the process is given is made safe, or refused with one
// line on standard error, in the terminal's character set, and status 1.

// Opens /dev/null on each of the three standard streams that is closed. Done first: whatever
// opens a file would otherwise get a closed stream's number, and what the program or its
// libraries write to that stream would go into the file (into the X connection, say).
void OpenClosedStandardStreams();

// Prints the command line's answer and returns the status to end with: the answer's own, or 1
// where standard output could not take it all, after a line saying so. Program is the name the
// program was started by.
int PrintAnswer(const TCommandLine& Answer, const std::string& Program);

// Makes ready for Qt: descriptors to spare, memory enough, a display that answers (Qt is sent
// straight to the one that did), and Qt's messages held back until QtStarted. Should Qt give up
// all the same, the process ends with a line saying why: the display, where Qt could not open
// it, or else Qt's own reason. False, after the line, where the game cannot start.
bool ReadyForQt(const std::string& Program);

// Qt has its platform: the messages held back go out as Qt would have written them.
void QtStarted();
