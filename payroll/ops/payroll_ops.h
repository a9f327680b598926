#pragma once
// The sheet life cycle as operations without windows.
