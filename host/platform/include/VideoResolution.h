#pragma once

// Size of the video stream in pixels.
class VideoResolution {
public:
    VideoResolution() = default;
    VideoResolution(int p_nWidth, int p_nHeight) : m_nWidth(p_nWidth), m_nHeight(p_nHeight) {}
    int getVideoWidth() const { return m_nWidth; }
    int getVideoHeight() const { return m_nHeight; }

private:
    int m_nWidth = 0;
    int m_nHeight = 0;
};
