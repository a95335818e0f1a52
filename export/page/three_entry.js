// The parts of three.js that the page uses, bundled into one classic script that sets
// globalThis.KivoThree: what the page script names, the glTF reader and the orbit control.
import {
  Box3,
  DirectionalLight,
  MathUtils,
  MeshLambertMaterial,
  PerspectiveCamera,
  Quaternion,
  Vector3,
  WebGLRenderer,
} from 'three';
import { GLTFLoader } from 'three/addons/loaders/GLTFLoader.js';
import { OrbitControls } from 'three/addons/controls/OrbitControls.js';

globalThis.KivoThree = {
  Box3,
  DirectionalLight,
  MathUtils,
  MeshLambertMaterial,
  PerspectiveCamera,
  Quaternion,
  Vector3,
  WebGLRenderer,
  GLTFLoader,
  OrbitControls,
};
