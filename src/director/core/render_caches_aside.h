#pragma once

// The Director's caches keyed by layer index, held aside while another set of layers is drawn on
// the stage.

#include <memory>

class Director;

// For as long as it lives, every cache the Director keys by layer index (and frame, figure or
// segment ids) is empty: resolved frames, stroke paths, stamps and their placements, brush
// outlines, the clip frame index memo, the spring states and the live physics simulations (the
// preview, its rebuild under way included, and the runtime session). Another set of layers drawn
// meanwhile under the same indices can then neither be drawn from the entries of the layers it
// replaces nor leave its own entries for them; it is drawn without live physics, which would
// otherwise start a simulation of it on every drawing. On destruction the held entries come back,
// and whatever the drawing cached is dropped.
class RenderCachesAside
{
public:
    explicit RenderCachesAside(Director& director);
    ~RenderCachesAside();
    RenderCachesAside(const RenderCachesAside&) = delete;
    RenderCachesAside& operator=(const RenderCachesAside&) = delete;

private:
    struct Held;
    Director& director;
    std::unique_ptr<Held> held;
};
