#pragma once

// Scrubbing pauses the stop-motion live view; a settled move resumes it. Every change of the
// scrubbing flag goes through here so that the pause and the flag never part.
class Director;

void setScrubbing(Director& d, bool scrub);
