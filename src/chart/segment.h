// Straight red segments drawn over black sky only: DRAW mode lines and
// constellation figures.
#pragma once

class Screen;
struct Program;

// From (x1, y1) to (x2, y2), both ends included, stepping along the longer
// axis; colour 12 on pixels of colour 0 only. The caller keeps the drawn
// cross off the screen meanwhile.
void drawSegment(Screen& screen, int x1, int y1, int x2, int y2);

// drawSegment on the program's screen, remembered in p.marks for the vector
// page: figures and DRAW lines draw through this.
void drawChartSegment(Program& p, int x1, int y1, int x2, int y2);
