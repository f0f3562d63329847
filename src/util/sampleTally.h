// The running sums from which the mean and the spread of a series of measurements follow.
#pragma once

struct SampleTally {
    int count = 0;
    double sum = 0;
    double sumOfSquares = 0;

    SampleTally& operator+=(const SampleTally& other) {
        count += other.count;
        sum += other.sum;
        sumOfSquares += other.sumOfSquares;
        return *this;
    }
};
