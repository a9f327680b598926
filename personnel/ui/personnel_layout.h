#pragma once
// Window sizes of the personnel screens that hold more than one grid.
class QWidget;

// Makes an MDI child at least `height` pixels high (and 800 wide), within the frame's area.
void GrowToHold(QWidget* window, int height);
