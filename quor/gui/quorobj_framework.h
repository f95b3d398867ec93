// quorobj_framework.h: the object layer's framework-wide state as the
// lifecycle and the objects themselves reach it; applications use the Quor
// operations instead.
#pragma once

class QuorBackgroundObj;
class QuorObj;
class QuorWindowObj;

// Called as an object is destroyed: every saved entry of the active-object
// stack that is the object becomes null, and so does the active object.
void QuorForgetActiveObj(const QuorObj *object);

// The root objects Quor::GetBackground and Quor::GetRootWindow return; set by
// Quor::Init and cleared by Quor::Close.
void QuorSetRootObjects(QuorBackgroundObj *background, QuorWindowObj *root);

// Calls every update callback once, in the order they were added; the input
// tick runs it after the objects had the input.
void QuorRunUpdateCallbacks();
