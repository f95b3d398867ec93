// quorframework.h: the whole of the Quor framework for an application, one
// include for every public header, layer by layer from the bottom up.
//
//   #include <quor/quorframework.h>
//
// Start the framework with Quor::Init(system, ...) before using anything that
// draws or loads, and stop it with Quor::Close(); see docs/architecture.md.
#pragma once

// Foundation: arrays, strings, hash table, block heap, mutexes and threads.
#include "quorarray.h"
#include "quorstring.h"
#include "hash.h"
#include "heap.h"
#include "quormutex.h"
#include "quorthread.h"

// Data sources: data handles over files, archive entries and memory; the BIGF
// archive; the stream cipher.
#include "datahandle.h"
#include "big.h"
#include "quorprot.h"

// Platform: the system object (QuorSystem, QuorSystemPC) and child processes.
#include "quorpc.h"
#include "quorprocess.h"

// Rendering core: the Quor class (lifecycle, diagnostics, clipping, primitives,
// dirty areas), draw surfaces, the random pool.
#include "quor.h"
#include "quor_surface.h"
#include "quorfont_random.h"

// Images: the picture object with its decoders, drawing and scaling.
#include "quorimage.h"

// Fonts and text: the font engine, text objects, folder listings.
#include "quorfont.h"
#include "quorfont_text.h"
#include "quorfont_dir.h"

// Dates and times; the interface words in six languages (Quor::GetString).
#include "quor_date.h"
#include "quor_translation.h"

// Skin: the default look of windows and controls, drawn from the pictures of
// the archive compiled into the program.
#include "quorskin.h"

// GUI objects: the object tree, events, the background and windows, and the
// controls.
#include "quorobj.h"
#include "quorobj_window.h"

// Controls: the scroll bar, the button, the input box, the text label, the
// spin label, the picture objects, the scroll area, the message box and
// input dialog, and the spin input.
#include "quorscrollbar.h"
#include "quorbutton.h"
#include "quorinput.h"
#include "quortextobj.h"
#include "quorspin.h"
#include "quorimage_obj.h"
#include "quorscrollarea.h"
#include "quordialog.h"
#include "quorspininput.h"
// The tick box, the radio group, the drop-down list, the tab set, the
// progress bar, the table and the list.
#include "quortickbox.h"
#include "quorradio.h"
#include "quordropdown.h"
#include "quortabset.h"
#include "quorprogress.h"
#include "quortable_selection.h"
#include "quortable.h"
#include "quorlist.h"
