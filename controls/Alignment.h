#pragma once
// Text and image placement inside a cell, shared by the table and the grid controls.

// The half values centre the text in the left or right half of the cell.
enum THorizontalAlignment { haLeft, haRight, haCenter, haLeftHalf, haRightHalf };
// The half values also pick the half of a picture that spans two cells.
enum TVerticalAlignment { vaTop, vaBottom, vaCenter, vaTopHalf, vaBottomHalf };
