# Installation and packaging of Pelnaro.
