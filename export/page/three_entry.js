// The parts of three.js that the page uses, bundled (with esbuild's --global-name) into one
// classic script that sets the global KivoThree: what the page script names, the glTF reader and
// the orbit control.
export {
  Box3,
  DirectionalLight,
  MathUtils,
  MeshLambertMaterial,
  PerspectiveCamera,
  Quaternion,
  Vector3,
  WebGLRenderer,
} from 'three';
export { GLTFLoader } from 'three/addons/loaders/GLTFLoader.js';
export { OrbitControls } from 'three/addons/controls/OrbitControls.js';
