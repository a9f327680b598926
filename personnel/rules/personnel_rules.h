#pragma once
// Checks and counts of the personnel register without windows.
