#pragma once

// The PipeWire sources (pipewiresrc, PipeWire 0.3.65) that QtMultimedia 6.4
// makes for the process's camera.

// From this call on, every PipeWire source that QtMultimedia creates in this
// process is set up so that:
// - it copies each frame into memory of its own, which lives as long as the
//   frame: the source unmaps the memory of its frames whenever it
//   renegotiates, which QtMultimedia makes it do right after each camera
//   start, while frames of the old stream may still be on their way to the
//   main thread, and reading such a frame crashed;
// - its frames carry no time, and the pipeline does not run on its clock: on
//   each new stream the source shifts the times of its frames by the whole
//   time its clock ran, and a sink keeping to them waited for ever;
// - restCameraSource and wakeCameraSource find it.
// Call it before a camera opens; later calls do nothing.
void prepareCameraSources();

// QCamera::stop leaves the camera's stream running in QtMultimedia 6.4. This
// closes the stream of the newest source, which then stays closed whatever
// its pipeline does, until wakeCameraSource opens a new stream on it. Main
// thread only; both do nothing where there is no source, or where it is
// already in that state.
void restCameraSource();
void wakeCameraSource();
