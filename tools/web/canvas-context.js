// The game draws each frame only where it changed since the last one. A WebGL canvas forgets its pixels
// once the page has shown them, unless its context is made to keep them, so the context is made here,
// before the game's start asks for one; the game sees that it keeps them and draws straight into the
// canvas (platform/sdl/SdlRenderer.cpp). Without WebGL the game makes its own way, as before.
Module['preinitializedWebGLContext'] = Module['canvas'] && Module['canvas'].getContext('webgl', {
  alpha: false,
  depth: false,
  stencil: false,
  antialias: false,
  preserveDrawingBuffer: true,
});
