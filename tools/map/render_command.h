// tarvelon-map render FILE.map OUT.png [--from Y] [--to Y] [--px-per-unit N]
//                    [--data DIR] [--no-sky]
// The level strip as one PNG, drawn without a display (see README.md).
#pragma once

// args: the words after "render". Returns the tool's exit code.
int RunRenderCommand(int argc, char** argv);
