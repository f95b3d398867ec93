// quor_runtime.h: how Quor::Init, the input tick and the draw pass reach each
// other's state within the runtime.
#pragma once

// Pass counter 0; the verbose and forced-redraw flags off.
void QuorResetDrawState();

// No tooltip: its text empty, size 9, black.
void QuorResetToolTip();
// Takes a shown tooltip off the screen (input hides it).
void QuorHideToolTip();
// Draws the tooltip's box over what the draw pass painted, when one is shown.
void QuorDrawToolTip();
