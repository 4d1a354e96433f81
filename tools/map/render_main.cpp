// tarvelon-map-render: what `tarvelon-map render` runs (render_command.h).
#include "render_command.h"

int main(int argc, char** argv) { return RunRenderCommand(argc - 1, argv + 1); }
