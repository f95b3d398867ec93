// quor_screen.h: the screen size Quor::Init is given, which Quor::GetScreenWidth
// and GetScreenHeight report.
#pragma once

void QuorSetScreenSize(int width, int height);
