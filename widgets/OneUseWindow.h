#pragma once

class QDialog;

// One-use windows (search, date picker, attachments, webcam, numbering, logo, association data,
// print and preview windows...) are opened one way: the opener creates the window over itself,
// gives it what it needs through its constructor or setters, shows it with showOneUse() and, when
// it was accepted, reads the result through the window's getters. A window that hands something
// over while it stays open (a member or receipt chosen from a list) says so with a signal that the
// opener connects; no window holds a pointer or callback into its opener.

// Shows `window` modally and tells whether it closed accepted (by its confirming button).
bool showOneUse(QDialog &window);
