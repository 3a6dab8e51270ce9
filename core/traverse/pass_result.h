#pragma once
// The values of one pass of the adjustment. Angles are decimal degrees unless said otherwise;
// coordinates and lengths are metres. A pass that does not recompute a value keeps (and prints) the
// value of the last pass that did.
namespace kvlin {

struct PassResult {
    // every pass
    double startDirection = 0, startDistance = 0;          // control point 1 -> 2
    double computedX3 = 0, computedY3 = 0;                 // the traverse's end: computed control point 3
    double computedClosingDirection = 0;                   // out of control point 3, from the traverse
    double knownClosingDirection = 0, closingDistance = 0; // control point 3 -> 4, from the catalogue
    double perimeter = 0;                                  // P, the sum of the distances
    double sumMeasuredAngles = 0;                          // of the i angles as measured, degrees
    double linearMisclosure = 0;                           // f(abs): computed -> catalogue control point 3
    double misclosureDirection = 0;
    // pass 1 only
    double angularMisclosure = 0; // fb ("mb"), reduced into (-180, 180]
    // passes 1 and 2
    double sumDxComputed = 0, sumDyComputed = 0;
    double sumDxTheoretical = 0, sumDyTheoretical = 0;
    double fx = 0, fy = 0;
    double angularToleranceSeconds = 0, angularToleranceDegrees = 0; // mb(доп.)
    double linearMisclosureTruncated = 0;                            // to whole millimetres
    double relativeMisclosure = 0;                                   // f(отн.) = P / truncated f(abs)
    // the tolerances as this pass read them: k of k x sqrt(i) seconds, f(abs доп.), N of 1 : N
    double angleFactor = 0, absoluteTolerance = 0, relativeTolerance = 0;
    // corrections: dU after pass 1, cx and cy after pass 2
    double angularCorrection = 0;                              // dU = -fb / i, degrees
    double incrementCorrectionX = 0, incrementCorrectionY = 0; // cx, cy
    // the verdicts: both tests are strict, and the relative tolerance is never tested
    bool anglesOutOfTolerance = false;
    bool linesOutOfTolerance = false;
};

} // namespace kvlin
